// What a host pays before it renders or scans: loading a component and opening and closing one instance
// (measured inside a fresh process each time, since a loaded component stays loaded), and a whole
// "halvex-host --help".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

// The standard output of the program run with the arguments, empty when it failed.
std::string RunForOutput(const std::vector<const char*>& arguments)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
    {
        return "";
    }
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const char* argument : arguments)
        {
            argv.push_back(const_cast<char*>(argument));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    ssize_t read = 0;
    while ((read = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
    {
        output.append(buffer, static_cast<std::size_t>(read));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : "";
}

void BM_LoadOpenAndCloseOneInstance(benchmark::State& state, const char* component)
{
    for (auto _ : state)
    {
        const std::string output = RunForOutput({ZINDEL_COMPONENT_LOAD_PROBE_PATH, component});
        if (output.empty())
        {
            state.SkipWithError("the probe failed");
            return;
        }
        state.SetIterationTime(std::strtod(output.c_str(), nullptr) * 1e-9);
    }
}
BENCHMARK_CAPTURE(BM_LoadOpenAndCloseOneInstance, stereo, ZINDEL_HALVEX_STEREO_PATH)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadOpenAndCloseOneInstance, mono, ZINDEL_HALVEX_MONO_PATH)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The whole process, from fork to its exit.
void BM_HostHelp(benchmark::State& state)
{
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const std::string output = RunForOutput({ZINDEL_HALVEX_HOST_PATH, "--help"});
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (output.empty())
        {
            state.SkipWithError("halvex-host --help failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
}
BENCHMARK(BM_HostHelp)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
