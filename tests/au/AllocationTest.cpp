// The stereo component's render path allocates nothing after the first slice: proven by counting every
// allocation the rendering thread makes, in the component as in the host.
#include "EffectHostSupport.h"
#include "HalvexParameterIDs.h"
#include "tests/support/AllocationCounter.h"

using namespace EffectTests;

namespace
{

using HalvexParameterIDs::kBypass;
using HalvexParameterIDs::kFrequency;
using HalvexParameterIDs::kGain;
constexpr UInt32 kSlice = 512;

} // namespace

TEST_F(EffectHost, TheCounterSeesWhatTheComponentAllocates)
{
    const long before = ZindelTesting::ThreadAllocations();
    CAudioUnitInstance another(m_library);
    ASSERT_EQ(another.Open(), noErr);
    EXPECT_GT(ZindelTesting::ThreadAllocations() - before, 0);
}

TEST_F(EffectHost, RenderingAllocatesNothingAfterTheFirstSlice)
{
    // Each case prepares its slice outside the count; 40 slices of 512 at 48000 Hz publish outputs 8 times.
    const struct
    {
        const char* name;
        CSliceRenderer::TSignal signal;
        std::function<void(CAudioUnitInstance&, int slice)> prepare;
    } cases[] = {
        {"static", &CSliceRenderer::Sine, [](CAudioUnitInstance&, int) {}},
        {"ramping", &CSliceRenderer::Sine,
         [](CAudioUnitInstance& unit, int slice)
         {
             // Host ramps of one parameter and jumps of another, which the effect ramps.
             unit.ScheduleParameterRamp(kFrequency, 200.0f, 8000.0f, -slice * static_cast<SInt32>(kSlice),
                                        64 * kSlice);
             unit.ScheduleParameterChange(kGain, slice % 2 == 0 ? 6.0f : -6.0f);
         }},
        {"silent", [](UInt32, double) { return 0.0f; }, [](CAudioUnitInstance&, int) {}},
        // Switched from the second slice on, every slice: the first fade comes after the first slice and
        // never ends.
        {"fading", &CSliceRenderer::Sine,
         [](CAudioUnitInstance& unit, int slice)
         { unit.ScheduleParameterChange(kBypass, slice % 2 == 1 ? 1.0f : 0.0f); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(m_unit->Uninitialize(), noErr);
        CSliceRenderer renderer(*m_unit);
        renderer.signal = c.signal;
        ASSERT_EQ(renderer.Start(), noErr);
        c.prepare(*m_unit, 0);
        ASSERT_EQ(renderer.Render(kSlice), noErr);

        long allocations = 0;
        for (int slice = 1; slice <= 40; ++slice)
        {
            c.prepare(*m_unit, slice);
            const long before = ZindelTesting::ThreadAllocations();
            const OSStatus status = renderer.Render(kSlice);
            // MIDI arrives on the render thread too.
            m_unit->SendControlChange(0, 7, static_cast<UInt8>(slice));
            allocations += ZindelTesting::ThreadAllocations() - before;
            ASSERT_EQ(status, noErr);
        }
        EXPECT_EQ(allocations, 0);
    }
}
