// Tests of the command's signal handling, each in a child process of its own: the first SIGINT or SIGTERM
// only sets the flag, a second one or one inside a call that cannot stop ends the process at once, and
// then only the unfinished files are removed.
#include "host/command/Interruption.h"
#include "host/HostCommandSupport.h"
#include "host/command/CPendingFile.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <thread>
#include <unistd.h>

using namespace Zindel::Host;
using namespace Zindel::Host::Testing;

namespace
{

// Runs `job` in a child process whose stderr goes to `errorPath`; the child's exit code (0 when the job
// returns), minus the signal that ended it, or -1000 when it did not end within ten seconds.
int RunInChild(const std::function<void()>& job, const std::string& errorPath)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int error = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        dup2(error, STDERR_FILENO);
        job();
        _exit(0);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > end)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1000;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

} // namespace

TEST(Interruption, ASecondSignalOrOneInsideACallThatCannotStopEndsTheProcessAndRemovesOnlyUnfinishedFiles)
{
    CTempFolder folder;
    const std::string output = folder.Join("out.wav");
    const std::string done = folder.Join("done.wav");
    // A job that returns has seen the flag, and removes its pending file itself as it ends.
    const auto expectFlag = []
    {
        if (!IsInterrupted())
        {
            _exit(8);
        }
    };
    const struct
    {
        const char* what;
        // Runs once the handler is in place and "out.wav" is pending.
        std::function<void()> job;
        int exitCode;
    } cases[] = {
        {"one signal",
         [&]
         {
             raise(SIGINT);
             expectFlag();
         },
         0},
        {"a second signal",
         []
         {
             raise(SIGINT);
             raise(SIGTERM);
         },
         128 + SIGTERM},
        {"a signal inside a call",
         []
         {
             const CAbandonableCall call;
             raise(SIGINT);
         },
         128 + SIGINT},
        {"a signal before a call",
         []
         {
             raise(SIGTERM);
             const CAbandonableCall call;
         },
         128 + SIGTERM},
        {"a signal after a call",
         [&]
         {
             {
                 const CAbandonableCall call;
             }
             raise(SIGINT);
             expectFlag();
         },
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Files that stood there before and a file completed by the job stay.
        WriteFile(output, "kept");
        const int code = RunInChild(
            [&]
            {
                CatchInterruptions();
                CPendingFile completed;
                std::string error;
                if (!completed.Create(done, error) || !completed.Write("done", 4, error) ||
                    !completed.Commit(error))
                {
                    _exit(9);
                }
                CPendingFile pending;
                if (!pending.Create(output, error) || !pending.Write("partial", 7, error))
                {
                    _exit(9);
                }
                c.job();
            },
            folder.Join("err"));
        EXPECT_EQ(code, c.exitCode);
        EXPECT_EQ(ReadFile(folder.Join("err")),
                  c.exitCode == 0 ? "" : "halvex-host: interrupted; \"" + output + "\" is not written\n");
        EXPECT_EQ(ReadFile(output), "kept");
        EXPECT_EQ(ReadFile(done), "done");
        EXPECT_EQ(ListFolder(folder.GetPath()), (std::vector<std::string>{"done.wav", "err", "out.wav"}));
    }
}

TEST(Interruption, AProcessEndedWithNothingPendingSaysItWasInterrupted)
{
    CTempFolder folder;
    const int code = RunInChild(
        []
        {
            CatchInterruptions();
            raise(SIGTERM);
            raise(SIGINT);
        },
        folder.Join("err"));
    EXPECT_EQ(code, 128 + SIGINT);
    EXPECT_EQ(ReadFile(folder.Join("err")), "halvex-host: interrupted\n");
}
