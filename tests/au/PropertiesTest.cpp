// Tests of the properties the effect adds to the SDK's: the Cocoa view, the GUI object, the MIDI output
// names, channel configurations, latency and tail.
#include "EffectHostSupport.h"

#include <filesystem>
#include <string>

#include <unistd.h>

using namespace EffectTests;

namespace
{

// A property ID of the effect's own, outside the SDK's, used only by the GUI object test below.
constexpr AudioUnitPropertyID kGUIObjectProperty = 64000;

// The three results of one GetPropertyInfo call, so a test can check status, size in bytes and
// writability together.
struct CPropertyInfo
{
    OSStatus status;
    UInt32 size;
    bool writable;
};

// Asks about element 0 of the given scope, the global scope by default. The status comes back as
// the return value, and the call fills size and writable.
CPropertyInfo Info(const CAudioUnitInstance& unit, AudioUnitPropertyID property,
                   AudioUnitScope scope = kAudioUnitScope_Global)
{
    CPropertyInfo info{0, 0, false};
    info.status = unit.GetPropertyInfo(property, scope, 0, info.size, info.writable);
    return info;
}

// CFStringGetCStringPtr may return null when the string has no direct UTF-8 buffer. In that case
// the result is empty, so a comparison fails instead of crashing.
std::string PropertyText(CFStringRef string)
{
    const char* text = CFStringGetCStringPtr(string, kCFStringEncodingUTF8);
    return text ? text : "";
}

} // namespace

TEST_F(EffectHost, TheCocoaViewIsTheStereoBundleInTheResourcesFolderBesideTheComponentsFolder)
{
    const CPropertyInfo info = Info(*m_unit, kAudioUnitProperty_CocoaUI);
    ASSERT_EQ(info.status, noErr);
    // One URL and one view class name, two 8-byte references on a 64-bit process.
    EXPECT_EQ(info.size, 16u);
    EXPECT_FALSE(info.writable);

    AudioUnitCocoaViewInfo view{};
    ASSERT_EQ(m_unit->GetPropertyValue(kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, view), noErr);
    // The host owns both objects.
    const Zindel::Host::CCFObject location(view.bundleLocation);
    const Zindel::Host::CCFObject viewClass(view.viewClass[0]);
    ASSERT_TRUE(location && viewClass);
    // The bundle is named as a file URL, without a trailing slash.
    EXPECT_FALSE(CFURLHasDirectoryPath(view.bundleLocation));
    const Zindel::Host::CCFObject path(CFURLCopyFileSystemPath(view.bundleLocation, kCFURLPOSIXPathStyle));
    // The path is made absolute and normalised so that it can be compared as a string with the
    // path the unit builds.
    const std::filesystem::path component = std::filesystem::absolute(kStereoPath).lexically_normal();
    // Two levels up from the component path, then Resources. For example, "/a/b/c" gives
    // "/a/Resources/TolvaneHalvexStereoCocoaUI.bundle".
    const std::filesystem::path expected =
        component.parent_path().parent_path() / "Resources" / "TolvaneHalvexStereoCocoaUI.bundle";
    EXPECT_EQ(PropertyText(static_cast<CFStringRef>(path.Get())), expected.string());
    EXPECT_EQ(PropertyText(view.viewClass[0]), "TolvaneHalvexStereoCocoaUI_ViewFactory");

    // The property is read-only, so writing back the value just read must still fail.
    EXPECT_NE(m_unit->SetPropertyValue(kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, view), noErr);
    // The property exists only in the global scope.
    EXPECT_EQ(Info(*m_unit, kAudioUnitProperty_CocoaUI, kAudioUnitScope_Input).status,
              kAudioUnitErr_InvalidProperty);
}

// The stereo component copied into a folder whose name is Latin-1, not UTF-8, as a user's folder may be.
class LatinOneFolderHost : public EffectHost
{
protected:
    // The copy is made while the base is being built, so EffectHost opens the copied component
    // rather than kStereoPath.
    LatinOneFolderHost() : EffectHost(CopyComponent()) {}
    // Removes the whole copied folder after each test.
    ~LatinOneFolderHost() override { std::filesystem::remove_all(Root()); }

    static std::filesystem::path Root()
    {
        // The process ID keeps parallel runs apart. The escape stops at the '.', so the name holds
        // the single byte 0xE9, which is not valid UTF-8 on its own.
        return std::filesystem::temp_directory_path() /
               ("halvex-view-" + std::to_string(getpid()) + "-caf\xE9.component");
    }

    static std::string CopyComponent()
    {
        return EffectTests::CopyComponent(kStereoPath, Root() / "Contents" / "MacOS");
    }
};

TEST_F(LatinOneFolderHost, AViewBundlePathThatIsNotUTF8IsNotFound)
{
    AudioUnitCocoaViewInfo view{};
    // The unit reports a missing file and hands back no URL, so the host has nothing to release.
    EXPECT_EQ(m_unit->GetPropertyValue(kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, view), fnfErr);
    EXPECT_EQ(view.bundleLocation, nullptr);
}

TEST_F(EffectHost, TheGUIObjectIsOneAddressForTheLifeOfEachInstance)
{
    const CPropertyInfo info = Info(*m_unit, kGUIObjectProperty);
    ASSERT_EQ(info.status, noErr);
    // One pointer, 8 bytes on a 64-bit process.
    EXPECT_EQ(info.size, 8u);
    EXPECT_FALSE(info.writable);

    void* gui = nullptr;
    ASSERT_EQ(m_unit->GetPropertyValue(kGUIObjectProperty, kAudioUnitScope_Global, 0, gui), noErr);
    EXPECT_NE(gui, nullptr);
    void* again = nullptr;
    ASSERT_EQ(m_unit->GetPropertyValue(kGUIObjectProperty, kAudioUnitScope_Global, 0, again), noErr);
    // A second read gives the same address, not a new object.
    EXPECT_EQ(again, gui);

    // A second instance from the same library must get its own object.
    CAudioUnitInstance other(m_library);
    ASSERT_EQ(other.Open(), noErr);
    void* otherGUI = nullptr;
    ASSERT_EQ(other.GetPropertyValue(kGUIObjectProperty, kAudioUnitScope_Global, 0, otherGUI), noErr);
    EXPECT_NE(otherGUI, nullptr);
    EXPECT_NE(otherGUI, gui);

    void* written = nullptr;
    // A write fails and leaves the first address in place.
    EXPECT_NE(m_unit->SetPropertyValue(kGUIObjectProperty, kAudioUnitScope_Global, 0, written), noErr);
    ASSERT_EQ(m_unit->GetPropertyValue(kGUIObjectProperty, kAudioUnitScope_Global, 0, again), noErr);
    EXPECT_EQ(again, gui);
}

TEST_F(EffectHost, WithoutOutputParametersThereIsNoMIDIOutput)
{
    EXPECT_EQ(Info(*m_unit, kAudioUnitProperty_MIDIOutputCallbackInfo).status, kAudioUnitErr_InvalidProperty);
    // The vector starts non-empty to show that a failing call still clears it.
    std::vector<std::string> names{"left over"};
    EXPECT_EQ(m_unit->GetMIDIOutputNames(names), kAudioUnitErr_InvalidProperty);
    EXPECT_TRUE(names.empty());
}

TEST_F(ProbeHost, WithOutputParametersTheOneMIDIOutputIsNamedMIDIOut)
{
    const CPropertyInfo info = Info(*m_unit, kAudioUnitProperty_MIDIOutputCallbackInfo);
    ASSERT_EQ(info.status, noErr);
    EXPECT_EQ(info.size, 8u);
    EXPECT_FALSE(info.writable);
    // Each answer is a new array that the host releases: TearDown counts the objects.
    for (int round = 0; round < 3; ++round)
    {
        std::vector<std::string> names;
        ASSERT_EQ(m_unit->GetMIDIOutputNames(names), noErr);
        EXPECT_EQ(names, std::vector<std::string>{"MIDI Out"});
    }
    // The property exists only in the global scope.
    EXPECT_EQ(Info(*m_unit, kAudioUnitProperty_MIDIOutputCallbackInfo, kAudioUnitScope_Output).status,
              kAudioUnitErr_InvalidProperty);
}

TEST_F(EffectHost, TheStereoComponentTakesTwoChannelsInAndTwoOutOnly)
{
    std::vector<AUChannelInfo> pairs;
    ASSERT_EQ(m_unit->GetChannelConfigurations(pairs), noErr);
    // Exactly one configuration, stereo to stereo.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].inChannels, 2);
    EXPECT_EQ(pairs[0].outChannels, 2);

    // Mono, three and six channels are refused on both sides.
    for (const UInt32 channels : {1u, 3u, 6u})
    {
        SCOPED_TRACE(channels);
        EXPECT_EQ(m_unit->SetStreamFormat(kAudioUnitScope_Input, 0, 44100.0, channels),
                  kAudioUnitErr_FormatNotSupported);
        EXPECT_EQ(m_unit->SetStreamFormat(kAudioUnitScope_Output, 0, 44100.0, channels),
                  kAudioUnitErr_FormatNotSupported);
    }
    // Stereo is accepted at a rate other than 44100 Hz, and Initialize then succeeds.
    EXPECT_EQ(m_unit->SetStreamFormat(kAudioUnitScope_Input, 0, 96000.0, 2), noErr);
    EXPECT_EQ(m_unit->SetStreamFormat(kAudioUnitScope_Output, 0, 96000.0, 2), noErr);
    EXPECT_EQ(m_unit->Initialize(), noErr);
}

TEST_F(EffectHost, TheEqualiserHasNeitherLatencyNorTailButSaysItSupportsTails)
{
    // Starting at -1 makes a call that returns noErr without writing fail the checks below.
    Float64 latency = -1.0;
    Float64 tail = -1.0;
    ASSERT_EQ(m_unit->GetLatency(latency), noErr);
    ASSERT_EQ(m_unit->GetTailTime(tail), noErr);
    EXPECT_EQ(latency, 0.0);
    EXPECT_EQ(tail, 0.0);
}

// Only the output rate is set. The same frame count gives twice the seconds at 22050 Hz as at
// 44100 Hz.
TEST_F(ProbeHost, LatencyAndTailAreTheFiltersFramesInSecondsAtTheOutputRate)
{
    for (const Float64 rate : {44100.0, 96000.0, 22050.0})
    {
        SCOPED_TRACE(rate);
        ASSERT_EQ(m_unit->SetStreamFormat(kAudioUnitScope_Output, 0, rate, 2), noErr);
        Float64 latency = -1.0;
        Float64 tail = -1.0;
        ASSERT_EQ(m_unit->GetLatency(latency), noErr);
        ASSERT_EQ(m_unit->GetTailTime(tail), noErr);
        EXPECT_DOUBLE_EQ(latency, ProbeEffect::kLatencyFrames / rate);
        EXPECT_DOUBLE_EQ(tail, ProbeEffect::kTailFrames / rate);
    }
}

TEST_F(ProbeHost, AnExtraMonoConfigurationFollowsTheFiltersOwn)
{
    std::vector<AUChannelInfo> pairs;
    ASSERT_EQ(m_unit->GetChannelConfigurations(pairs), noErr);
    // The filter's own stereo pair comes first, then the added mono pair.
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].inChannels, 2);
    EXPECT_EQ(pairs[0].outChannels, 2);
    EXPECT_EQ(pairs[1].inChannels, 1);
    EXPECT_EQ(pairs[1].outChannels, 1);

    // Mono in with stereo out is no configuration of either.
    ASSERT_EQ(m_unit->SetStreamFormat(kAudioUnitScope_Input, 0, 44100.0, 1), noErr);
    // The output is still stereo, so the mono input matches neither pair.
    EXPECT_EQ(m_unit->Initialize(), kAudioUnitErr_FormatNotSupported);
    // With the output mono as well, the formats match the second pair.
    ASSERT_EQ(m_unit->SetStreamFormat(kAudioUnitScope_Output, 0, 44100.0, 1), noErr);
    EXPECT_EQ(m_unit->Initialize(), noErr);
}
