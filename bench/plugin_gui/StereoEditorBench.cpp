// The stereo component's editor on its default skin: opening it in a host's window to the first drawn
// frame, and the whole "halvex-host gui --png" process.
#include "StereoEditorFixture.h"
#include "support/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

using StereoEditorBench::CStereoEditor;
using StereoEditorBench::RunQueuedWork;

// From Open in an empty window to the skin drawn into the window's backing store.
void BM_OpenTheStereoEditorToItsFirstFrame(benchmark::State& state)
{
    const CStereoEditor editor;
    if (!editor.GetError().empty())
    {
        state.SkipWithError(editor.GetError().c_str());
        return;
    }
    Zindel::Audio::Plugin::IPluginGUI& gui = editor.GetGUI();
    const id content = editor.GetContentView();
    for (auto _ : state)
    {
        if (!gui.Open(content) || gui.GetSize().width <= 0)
        {
            state.SkipWithError("the default skin did not load");
            break;
        }
        gui.Show(true);
        ZindelAppKitDisplayWindows();
        state.PauseTiming();
        gui.Close();
        RunQueuedWork();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTheStereoEditorToItsFirstFrame)->Unit(benchmark::kMillisecond);

// The command as a user runs it: load, open, draw, write the picture, close.
void BM_HalvexHostGuiToPng(benchmark::State& state)
{
    const CTempFolder home;
    const std::string png = home.Join("editor.png");
    std::vector<std::string> arguments = {ZINDEL_HALVEX_HOST_PATH, "gui", ZINDEL_HALVEX_STEREO_PATH, "--png",
                                          png};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
    {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = {"HOME=" + home.GetPath()};
    for (char** variable = environ; *variable != nullptr; ++variable)
    {
        if (std::string(*variable).rfind("HOME=", 0) != 0)
        {
            variables.emplace_back(*variable);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
    {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    for (auto _ : state)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        while (spawned == 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("halvex-host gui failed");
            break;
        }
    }
}
BENCHMARK(BM_HalvexHostGuiToPng)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
