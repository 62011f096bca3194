// Making a test signal: an exponential sine sweep on channels 1, 3, ... and white noise on 2, 4, ....
#include "host/command/CSignalCommand.h"
#include "host/command/CCommandLine.h"
#include "host/command/CSoundFileWriter.h"
#include "host/command/Interruption.h"
#include "host/editor/CommandResult.h"
#include "host/editor/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>

namespace Zindel::Host
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kSweepStart = 20.0;
constexpr double kSweepEnd = 20000.0;
// Peaks well below full scale, so an equaliser's boosts stay clear of clipping.
constexpr double kSweepLevel = 0.25;
constexpr double kNoiseLevel = 0.125;
constexpr double kFadeSeconds = 0.01;
// Frames generated and written per pass; only the last block can be shorter.
constexpr int64_t kBlockFrames = 4096;

// A fixed-seed generator, so the same command makes the same file everywhere.
class CNoise
{
public:
    // Uniform in [-1, 1).
    double Next()
    {
        // Xorshift on 32 bits with shifts 13, 17 and 5. A nonzero seed never reaches zero, so the
        // sequence never sticks.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // Dividing the 32-bit state by 2^31 maps 0 to 2^32 - 1 onto [0, 2), and the shift moves
        // that to [-1, 1).
        return m_state / 2147483648.0 - 1.0;
    }

private:
    uint32_t m_state = 0x2545F491u;
};

bool ParseLimited(const std::string& text, long long minimum, long long maximum, long long& value)
{
    // The range check runs only when the text parses at all. On a range failure `value` already
    // holds the parsed number, but the caller then stops.
    return ParseInteger(text, value) && value >= minimum && value <= maximum;
}

} // namespace

int CSignalCommand::Run(const std::vector<std::string>& arguments)
{
    CCommandLine line;
    std::string error;
    if (!line.Parse(arguments, {"--rate", "--channels"}, {}, error))
    {
        return FailUsage("make-signal: " + error);
    }
    const auto& positional = line.GetPositional();
    // One positional gives the output path; an optional second gives the length.
    if (positional.empty() || positional.size() > 2)
    {
        return FailUsage("make-signal needs <out.wav> [seconds]");
    }
    double seconds = kDefaultSeconds;
    if (positional.size() == 2 &&
        (!ParseNumber(positional[1], seconds) || seconds <= 0 || seconds > kMaxSeconds))
    {
        return FailUsage("make-signal: the length must be a number of seconds above 0 and up to " +
                         FormatNumber(kMaxSeconds));
    }
    long long rate = kDefaultRate;
    long long channels = kDefaultChannels;
    // Each occurrence parses straight into the same variable, so a repeated --rate or --channels
    // keeps the last value.
    for (const COption& option : line.GetOptions())
    {
        if (option.name == "--rate" && !ParseLimited(option.value, 8000, 384000, rate))
        {
            return FailUsage("make-signal: --rate must be 8000 to 384000 Hz");
        }
        if (option.name == "--channels" && !ParseLimited(option.value, 1, 64, channels))
        {
            return FailUsage("make-signal: --channels must be 1 to 64");
        }
    }

    // Rounded to whole frames, with at least one: 3 s at 48000 Hz gives 144000, and 0.00001 s at
    // 8000 Hz rounds to 0 and becomes 1.
    const int64_t frames = std::max<int64_t>(1, std::llround(seconds * rate));
    // Recomputed from the rounded frame count, so the sweep's end frequency falls on the last
    // frame.
    const double duration = static_cast<double>(frames) / rate;
    // Keeps the sweep below the Nyquist limit: at 8000 Hz it ends at 3600 Hz rather than 20000.
    const double sweepEnd = std::min(kSweepEnd, 0.45 * rate);
    // The natural log of the frequency ratio, ln(20000 / 20) ≈ 6.91 at 48000 Hz, used as the
    // exponent's rate in the sweep below.
    const double octaves = std::log(sweepEnd / kSweepStart);
    // A 10 ms fade is 480 frames at 48000 Hz; for short signals it is capped at a quarter of the
    // length, so the fades never overlap.
    const double fadeFrames = std::min(kFadeSeconds * rate, frames / 4.0);

    CSoundFileWriter writer;
    if (!writer.Create(positional[0], static_cast<int>(rate), static_cast<int>(channels), error))
    {
        return Fail(error);
    }
    CNoise noise;
    std::vector<float> block(static_cast<size_t>(kBlockFrames * channels));
    for (int64_t start = 0; start < frames; start += kBlockFrames)
    {
        // Checked once per block; returning before Commit leaves no output file, as the message
        // says.
        if (IsInterrupted())
        {
            return Fail("interrupted; \"" + positional[0] + "\" is not written");
        }
        const int64_t count = std::min(kBlockFrames, frames - start);
        for (int64_t i = 0; i < count; ++i)
        {
            const int64_t frame = start + i;
            const double t = static_cast<double>(frame) / rate;
            // The integral of the frequency 20·e^(t/duration·octaves), which is 20 Hz at t = 0 and
            // sweepEnd at t = duration. Integrating the phase keeps the sine continuous as the
            // frequency rises.
            const double phase =
                2 * kPi * kSweepStart * duration / octaves * (std::exp(t / duration * octaves) - 1);
            // Distance in frames to the nearer end. The linear ramp is 0 on the first and last
            // frame, so a one-frame signal is silent.
            const double edge = static_cast<double>(std::min(frame, frames - 1 - frame));
            const double fade = fadeFrames > 0 ? std::min(1.0, edge / fadeFrames) : 1.0;
            for (long long c = 0; c < channels; ++c)
            {
                // Even indexes (channels 1, 3, ...) carry the sweep and odd ones carry noise. One
                // generator is drawn per noise sample in interleaved order, so each noise channel
                // gets a different stretch of the sequence.
                block[static_cast<size_t>(i * channels + c)] = static_cast<float>(
                    fade * (c % 2 == 0 ? kSweepLevel * std::sin(phase) : kNoiseLevel * noise.Next()));
            }
        }
        if (!writer.Write(block.data(), count, error))
        {
            return Fail(error);
        }
    }
    // Nothing counts as written until Commit succeeds after the last block.
    if (!writer.Commit(error))
    {
        return Fail(error);
    }
    std::cout << "signal     " << positional[0] << ": " << FormatFixed(duration, 3) << " s, " << channels
              << " channels, " << rate << " Hz, WAV, 32-bit float (channels 1, 3, ...: sine sweep from "
              << FormatNumber(kSweepStart) << " to " << FormatNumber(sweepEnd)
              << " Hz; channels 2, 4, ...: white noise)\n";
    return kExitDone;
}

} // namespace Zindel::Host
