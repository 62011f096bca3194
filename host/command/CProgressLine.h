// A progress line on stderr for long jobs: rewritten in place on a terminal, one line per update when
// stderr is a file or pipe and progress was asked for.
#pragma once

#include <chrono>
#include <cstdint>

namespace Zindel::Host
{

class CProgressLine
{
public:
    // Jobs at least this long show progress on a terminal without being asked.
    static constexpr double kLongJobSeconds = 10.0;

    CProgressLine(bool asked, double totalSeconds, double sampleRate);

    // Shows the share done, at most a few times a second.
    void Update(int64_t framesDone, int64_t framesTotal);
    // Shows 100% and leaves the line.
    void Finish(int64_t framesTotal);

private:
    void Show(int64_t framesDone, int64_t framesTotal);

    bool m_shown = false;
    bool m_terminal = false;
    double m_sampleRate = 1;
    std::chrono::steady_clock::time_point m_last;
};

} // namespace Zindel::Host
