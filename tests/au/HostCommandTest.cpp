// Tests of "halvex-host" with the stereo component, run as a process: what it lists, and what it renders.
#include "EffectHostSupport.h"
#include "host/HostCommandSupport.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::ContainsRegex;
using testing::HasSubstr;

TEST(StereoHostCommand, InfoListsBypassAndTheEqualisersParameters)
{
    const CTempFolder folder;
    const CCommandResult result = RunHost({"info", kStereoPath}, folder);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_THAT(result.out, HasSubstr("version     1.0.0\n"));
    EXPECT_THAT(result.out, HasSubstr("parameters  7\n"));
    // id, name, unit, range, default, current value.
    EXPECT_THAT(result.out, ContainsRegex("\n +0 +Bypass +- +0 to 1 +0 +0\n"
                                          " +1 +Gain +- +-40 to 40 +0 +0\n"
                                          " +2 +Frequency +- +20 to 22000 +650 +650\n"
                                          " +3 +Bandwidth +- +0.01 to 5 +1 +1\n"
                                          " +4 +Low +- +-40 to 40 +0 +0\n"
                                          " +5 +Mid +- +-40 to 40 +0 +0\n"
                                          " +6 +High +- +-40 to 40 +0 +0\n"));
}

TEST(StereoHostCommand, RenderRunsTheEqualiserAndItsBypass)
{
    const CTempFolder folder;
    const CSound input = MakeSound(2, 4000);
    WriteSound(folder.Join("in.wav"), input);
    // The bypass fade lasts 10 ms, 80 frames at 8000 Hz (and one more for the rounding of its steps).
    const struct
    {
        std::vector<std::string> options;
        double factor;
        size_t from;
        double tolerance;
    } cases[] = {
        {{}, 1.0, 0, 1e-5},
        {{"--set", "Gain=6"}, std::pow(10.0, 6.0 / 20.0), 0, 1e-5},
        {{"--set", "Gain=6", "--bypass"}, 1.0, 88, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.options));
        std::vector<std::string> arguments = {"render", kStereoPath, folder.Join("in.wav"),
                                              folder.Join("out.wav"), "--quiet"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CCommandResult result = RunHost(arguments, folder);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const CSound output = ReadSound(folder.Join("out.wav"));
        ASSERT_EQ(output.channels, 2);
        ASSERT_EQ(output.Frames(), input.Frames());
        double worst = 0.0;
        for (size_t frame = c.from; frame < output.Frames(); ++frame)
            for (int channel = 0; channel < 2; ++channel)
                worst = std::max(worst,
                                 std::abs(output.At(frame, channel) - c.factor * input.At(frame, channel)));
        EXPECT_LE(worst, c.tolerance);
    }
}
