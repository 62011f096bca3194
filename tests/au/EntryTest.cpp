// Tests of the component entry through the built components: selectors, statuses of bad input, and opens
// that fail while the effect is built.
#include "EffectHostSupport.h"
#include "host/HostCommandSupport.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

using namespace EffectTests;

// Loads built components and checks their entry point directly: the version, refused selectors,
// and the statuses given for bad properties, parameter ids, scopes and elements. It also checks
// that an open instance has not loaded the 3D renderer library. EntryOfProbe loads the probe
// component, whose open throws whatever ProbeEffect::kThrowVariable names. Each throw must become
// a status, while instance, object and thread counts return to their baselines. The last test sees
// the same failure through the host's info command.
TEST_F(EffectHost, VersionIsOneAndUnknownSelectorsAreRefused)
{
    EXPECT_EQ(m_unit->GetVersion(), 0x10000);

    // Selector 1234 is not one the entry handles, so dispatch refuses it.
    ComponentParameters unknown{1234, nullptr};
    EXPECT_EQ(CallComponentDispatch(m_unit->GetAudioUnit(), &unknown), badComponentSelector);
    // The entry itself, as a host that calls it without the Component Manager would.
    EXPECT_EQ(m_library->GetEntry()(nullptr, nullptr), badComponentSelector);
    // Open and close without the instance they need are refused with two different statuses.
    ComponentParameters openWithoutInstance{kComponentOpenSelect, nullptr};
    EXPECT_EQ(m_library->GetEntry()(&openWithoutInstance, nullptr), badComponentSelector);
    ComponentParameters closeWithoutObject{kComponentCloseSelect, nullptr};
    EXPECT_EQ(m_library->GetEntry()(&closeWithoutObject, nullptr), badComponentInstance);
}

// With RTLD_NOLOAD, dlopen returns null unless the library is already loaded, so the check itself
// never loads it.
TEST_F(EffectHost, AnOpenInstanceLeavesTheThreeDimensionalRendererUnloaded)
{
    // The 3D renderer brings a whole compiler with it: a host that only processes audio never loads it.
    EXPECT_EQ(dlopen("libOSMesa.so.8", RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(EffectHost, BadPropertiesScopesElementsAndParametersGetTheSDKsStatuses)
{
    UInt32 size = 0;
    bool writable = false;
    // 54321 is not a property of the unit, for either get-info or set.
    EXPECT_EQ(m_unit->GetPropertyInfo(54321, kAudioUnitScope_Global, 0, size, writable),
              kAudioUnitErr_InvalidProperty);
    UInt32 word = 1;
    EXPECT_EQ(m_unit->SetPropertyValue(54321, kAudioUnitScope_Global, 0, word),
              kAudioUnitErr_InvalidProperty);

    const struct
    {
        const char* what;
        AudioUnitParameterID id;
        AudioUnitScope scope;
        AudioUnitElement element;
        OSStatus status;
    } cases[] = {
        {"an id past the last", 7, kAudioUnitScope_Global, 0, kAudioUnitErr_InvalidParameter},
        {"an id far past the last", 0xFFFFFFFF, kAudioUnitScope_Global, 0, kAudioUnitErr_InvalidParameter},
        {"another element", 1, kAudioUnitScope_Global, 1, kAudioUnitErr_InvalidElement},
        {"the input scope", 1, kAudioUnitScope_Input, 0, kAudioUnitErr_InvalidParameter},
        {"an unknown scope", 1, 77, 0, kAudioUnitErr_InvalidScope},
    };
    // Each case runs through both get and set, which must return the same status.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioUnitParameterValue value = 0;
        EXPECT_EQ(m_unit->GetParameter(c.id, value, c.scope, c.element), c.status);
        EXPECT_EQ(m_unit->SetParameter(c.id, 0.5f, c.scope, c.element), c.status);
    }
    // Parameter 1 was the target of every refused set above, and it must still read 0.
    AudioUnitParameterValue gain = -1;
    ASSERT_EQ(m_unit->GetParameter(1, gain), noErr);
    EXPECT_EQ(gain, 0.0f) << "refused writes change nothing";
}

class EntryOfProbe : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_library = CComponentLibrary::Load(kProbePath, error);
        ASSERT_TRUE(m_library) << error;
    }

    std::shared_ptr<CComponentLibrary> m_library;
};

TEST_F(EntryOfProbe, AnOpenThatThrowsGivesItsStatusAndLeavesNothingOpenOrLocked)
{
    // These baselines are taken before any open, so the checks after the loop catch any object,
    // instance or thread left behind by a failed open.
    const long objects = ZindelTesting::LiveObjectsBaseline();
    const long instances = ZindelComponentLiveInstanceCount();
    const size_t threads = CountThreads();
    // A thrown int or short comes back as the status itself (−10877 as
    // kAudioUnitErr_InvalidElement); "memory" gives memFullErr and "other" gives −1.
    const struct
    {
        const char* thrown;
        OSStatus status;
    } cases[] = {
        {"int:-10877", kAudioUnitErr_InvalidElement},
        {"int:123456", 123456},
        {"short:-1", -1},
        {"short:32767", 32767},
        {"memory", memFullErr},
        {"other", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.thrown);
        {
            // The variable is set only inside this block, so the open after it runs without a
            // throw.
            const CScopedVariable thrown(ProbeEffect::kThrowVariable, c.thrown);
            CAudioUnitInstance unit(m_library);
            EXPECT_EQ(unit.Open(), c.status);
            EXPECT_FALSE(unit.IsOpen());
            EXPECT_EQ(ZindelComponentLiveInstanceCount(), instances);
        }
        // The open mutex was released: the next open is built and closes again.
        CAudioUnitInstance unit(m_library);
        ASSERT_EQ(unit.Open(), noErr);
        EXPECT_EQ(unit.Close(), noErr);
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), objects);
    EXPECT_EQ(WaitForThreadCount(threads), threads);
}

TEST(EntryOfProbeInTheHostCommand, AFailedOpenIsToldInOneLine)
{
    const CTempFolder folder;
    // The throw stays set for the whole test, so the host's own open fails, and its status must
    // appear in the one error line.
    const CScopedVariable thrown(ProbeEffect::kThrowVariable, "int:-10877");
    const Zindel::Host::Testing::CCommandResult result =
        Zindel::Host::Testing::RunHost({"info", kProbePath}, folder);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, testing::HasSubstr("cannot open an instance"));
    EXPECT_THAT(result.err, testing::HasSubstr("-10877"));
    EXPECT_EQ(result.ErrorLineCount(), 1u) << result.err;
    EXPECT_EQ(result.out, "");
}
