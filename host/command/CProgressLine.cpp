// Showing a job's progress on stderr.
#include "host/command/CProgressLine.h"
#include "host/editor/NumberText.h"

#include <iostream>
#include <string>
#include <unistd.h>

namespace Zindel::Host
{

namespace
{

constexpr auto kUpdatePeriod = std::chrono::milliseconds(200);

} // namespace

CProgressLine::CProgressLine(bool asked, double totalSeconds, double sampleRate)
    : m_terminal(isatty(STDERR_FILENO) == 1), m_sampleRate(sampleRate > 0 ? sampleRate : 1),
      m_last(std::chrono::steady_clock::now())
{
    // An unasked job shows progress only on a terminal and only when it lasts 10 s or more. A 5 s
    // job on a terminal shows nothing unless asked.
    m_shown = asked || (m_terminal && totalSeconds >= kLongJobSeconds);
}

void CProgressLine::Update(int64_t framesDone, int64_t framesTotal)
{
    const auto now = std::chrono::steady_clock::now();
    // Updates within 200 ms of the last one shown are dropped. m_last starts at construction, so
    // the first update can come no sooner than 200 ms in.
    if (!m_shown || now - m_last < kUpdatePeriod)
    {
        return;
    }
    m_last = now;
    Show(framesDone, framesTotal);
}

void CProgressLine::Finish(int64_t framesTotal)
{
    if (!m_shown)
    {
        return;
    }
    Show(framesTotal, framesTotal);
    if (m_terminal)
    {
        // The newline ends the rewritten line, so later output starts on a line of its own.
        std::cerr << '\n';
    }
    std::cerr.flush();
}

void CProgressLine::Show(int64_t framesDone, int64_t framesTotal)
{
    // The percentage is a whole number; a total of zero shows as 100. For example, 22050 of 44100
    // frames gives 50%.
    const int percent = framesTotal > 0 ? static_cast<int>(100 * framesDone / framesTotal) : 100;
    const std::string text = "rendering " + std::to_string(percent) + "% (" +
                             FormatFixed(framesDone / m_sampleRate, 1) + " of " +
                             FormatFixed(framesTotal / m_sampleRate, 1) + " s)";
    // On a terminal the line is rewritten in place; elsewhere each update is a line of its own.
    if (m_terminal)
    {
        // The erase-to-end-of-line sequence clears what a longer earlier text left after a shorter
        // one.
        std::cerr << '\r' << text << "\x1b[K" << std::flush;
    }
    else
    {
        std::cerr << text << '\n' << std::flush;
    }
}

} // namespace Zindel::Host
