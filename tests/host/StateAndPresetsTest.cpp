// Tests of the class-info state and the factory presets through the host: round trips, malformed
// states refused without change, presets listed and chosen, and no CoreFoundation object lost.
#include "host/FakeGainHost.h"

#include <cstring>

using namespace Zindel::Host;
using namespace Zindel::Host::Testing;

namespace
{

// The keys the SDK writes into the class-info dictionary.
namespace AUBaseKeys
{
constexpr const char* kVersion = "version";
constexpr const char* kName = "name";
constexpr const char* kParameters = "parameters";
} // namespace AUBaseKeys

// Key wraps CFStringMakeConstant, and its result goes straight into dictionary calls without a
// CCFObject, so these helpers never take ownership of it.
CFStringRef Key(const char* text)
{
    return CFStringMakeConstant(text);
}

// A copy of a saved state with one key replaced (null removes it).
CCFObject WithKey(CFDictionaryRef saved, const char* key, CFTypeRef value)
{
    // The copy is mutable and uses the CFType callbacks, so it retains every key and value it
    // stores, and the returned CCFObject holds the creation reference. The restoring test below
    // casts the result back to a mutable dictionary, which only matches because of this create
    // call.
    CFMutableDictionaryRef copy = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    // Only these four keys are carried over, so any other key in the saved state is dropped from
    // the copy.
    for (const char* name :
         {AUBaseKeys::kVersion, AUBaseKeys::kName, AUBaseKeys::kParameters, FakeGain::kStateKey})
    {
        // Keys absent from the saved state stay absent; a state saved without the custom key gives
        // a copy without it as well.
        if (const void* kept = CFDictionaryGetValue(saved, Key(name)))
        {
            CFDictionarySetValue(copy, Key(name), kept);
        }
    }
    // A null value removes the key, which is how the "no version" case is built.
    if (value)
    {
        CFDictionarySetValue(copy, Key(key), value);
    }
    else
    {
        CFDictionaryRemoveValue(copy, Key(key));
    }
    return CCFObject(copy);
}

CCFObject Bytes(std::vector<UInt8> bytes)
{
    // The vector is taken by value and CFDataCreate copies its bytes, so callers may pass a
    // temporary.
    return CCFObject(CFDataCreate(kCFAllocatorDefault, bytes.data(), static_cast<CFIndex>(bytes.size())));
}

// Each word is written least significant byte first, so 2 becomes 02 00 00 00 and 0x40000000
// becomes 00 00 00 40. The result is always four bytes per word.
std::vector<UInt8> Words(std::initializer_list<UInt32> words)
{
    std::vector<UInt8> bytes;
    for (UInt32 word : words)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            bytes.push_back(static_cast<UInt8>(word >> shift));
        }
    }
    return bytes;
}

UInt32 Bits(float value)
{
    UInt32 bits;
    // memcpy takes the float's bit pattern without breaking aliasing rules, so Words can store it
    // like any integer.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

TEST_F(FakeGainHost, StateRoundTripsIntoAnotherInstance)
{
    ASSERT_EQ(m_unit->SetParameter(FakeGain::kGain, 0.3f), noErr);
    ASSERT_EQ(m_unit->SetParameter(FakeGain::kOffset, -0.2f), noErr);
    // One control change gives the custom data "cc=1" checked below. Restoring that data is what
    // brings the other instance's count of control changes to 1.
    ASSERT_EQ(m_unit->SendControlChange(0, 10, 1), noErr);
    ASSERT_EQ(m_unit->SetPresentPreset(1), noErr);
    // Choosing preset 1 sets gain to 0.5, as the presets test shows. Gain is set again so that the
    // saved value is 0.3 and cannot be mistaken for the preset's value.
    ASSERT_EQ(m_unit->SetParameter(FakeGain::kGain, 0.3f), noErr);

    CCFObject state;
    ASSERT_EQ(m_unit->SaveState(state), noErr);
    ASSERT_EQ(CFGetTypeID(state.Get()), CFDictionaryGetTypeID());
    const auto saved = static_cast<CFDictionaryRef>(state.Get());
    const auto* custom = static_cast<CFDataRef>(CFDictionaryGetValue(saved, Key(FakeGain::kStateKey)));
    ASSERT_NE(custom, nullptr);
    // The custom data is compared as raw bytes of length CFDataGetLength, with no terminator
    // assumed.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(custom)),
                          static_cast<size_t>(CFDataGetLength(custom))),
              "cc=1");

    // A second instance opened from the same library starts from its own defaults, so every
    // checked value must come from the restored state.
    CAudioUnitInstance other(m_library);
    ASSERT_EQ(other.Open(), noErr);
    ASSERT_EQ(other.RestoreState(state.Get()), noErr);
    AudioUnitParameterValue gain = 0, offset = 0;
    ASSERT_EQ(other.GetParameter(FakeGain::kGain, gain), noErr);
    ASSERT_EQ(other.GetParameter(FakeGain::kOffset, offset), noErr);
    EXPECT_EQ(gain, 0.3f);
    EXPECT_EQ(offset, -0.2f);
    EXPECT_EQ(GetDiagnostics(other).controlChanges, 1u);
    CPresetInfo preset;
    ASSERT_EQ(other.GetPresentPreset(preset), noErr);
    // The preset name travels with the state, but its number comes back as -1.
    EXPECT_EQ(preset.name, "Half");
    EXPECT_EQ(preset.number, -1) << "a restored state names no factory preset";

    CCFObject again;
    ASSERT_EQ(other.SaveState(again), noErr);
    // CFEqual compares the whole dictionary, so saving again must reproduce every key and value
    // exactly.
    EXPECT_TRUE(CFEqual(state.Get(), again.Get()));
}

TEST_F(FakeGainHost, MalformedStatesAreRefusedAndChangeNothing)
{
    CCFObject state;
    ASSERT_EQ(m_unit->SaveState(state), noErr);
    const auto saved = static_cast<CFDictionaryRef>(state.Get());
    // Gain is changed after saving, so any restore that applied even part of a bad state would
    // move gain away from 1.75. The loop checks this after every case.
    ASSERT_EQ(m_unit->SetParameter(FakeGain::kGain, 1.75f), noErr);

    const SInt32 wrongVersion = 1;
    CCFObject versionOne(CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &wrongVersion));
    // Each blob is built from whole words except oddLength, whose three bytes are not a multiple
    // of four.
    CCFObject truncated = Bytes(Words({0, 0, 2, 0, Bits(0.5f), 1}));
    CCFObject hugeCount = Bytes(Words({0, 0, 0x40000000, 0, Bits(0.5f)}));
    CCFObject oddLength = Bytes({0, 0, 0});
    // The CFSTR constant is retained so this CCFObject holds a reference of its own, like the
    // others that come from create calls.
    struct
    {
        const char* what;
        CCFObject state;
    } cases[] = {
        {"not a dictionary", CCFObject(CFRetain(CFSTR("state")))},
        {"no version", WithKey(saved, AUBaseKeys::kVersion, nullptr)},
        {"another version", WithKey(saved, AUBaseKeys::kVersion, versionOne.Get())},
        {"parameters not data", WithKey(saved, AUBaseKeys::kParameters, CFSTR("x"))},
        {"parameters cut short", WithKey(saved, AUBaseKeys::kParameters, truncated.Get())},
        {"a count past the end", WithKey(saved, AUBaseKeys::kParameters, hugeCount.Get())},
        {"bytes not in words", WithKey(saved, AUBaseKeys::kParameters, oddLength.Get())},
        {"name not a string", WithKey(saved, AUBaseKeys::kName, versionOne.Get())},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every kind of malformed input is refused with the same status.
        EXPECT_EQ(m_unit->RestoreState(c.state.Get()), kAudioUnitErr_InvalidPropertyValue);
        AudioUnitParameterValue gain = 0;
        ASSERT_EQ(m_unit->GetParameter(FakeGain::kGain, gain), noErr);
        EXPECT_EQ(gain, 1.75f);
    }
    // A null state is refused with the same status, not accepted as empty.
    EXPECT_EQ(m_unit->RestoreState(nullptr), kAudioUnitErr_InvalidPropertyValue);
}

TEST_F(FakeGainHost, RestoringSkipsParametersTheUnitDoesNotHaveAndKeysItDoesNotKnow)
{
    CCFObject state;
    ASSERT_EQ(m_unit->SaveState(state), noErr);
    // Gain 0.5, an unknown id 9, and an element the unit does not have.
    CCFObject parameters = Bytes(Words({0, 0, 2, 0, Bits(0.5f), 9, Bits(3.0f), 0, 4, 1, 0, Bits(1.0f)}));
    CCFObject edited =
        WithKey(static_cast<CFDictionaryRef>(state.Get()), AUBaseKeys::kParameters, parameters.Get());
    // WithKey built a mutable dictionary, so this cast matches the object. With the custom key
    // gone, the restore runs on the edited parameters alone.
    CFDictionaryRemoveValue(static_cast<CFMutableDictionaryRef>(const_cast<void*>(edited.Get())),
                            Key(FakeGain::kStateKey));
    ASSERT_EQ(m_unit->RestoreState(edited.Get()), noErr);
    // Offset starts at 1, so a read of 0 shows that GetParameter wrote it.
    AudioUnitParameterValue gain = 0, offset = 1;
    ASSERT_EQ(m_unit->GetParameter(FakeGain::kGain, gain), noErr);
    ASSERT_EQ(m_unit->GetParameter(FakeGain::kOffset, offset), noErr);
    EXPECT_EQ(gain, 0.5f);
    EXPECT_EQ(offset, 0.0f);
}

TEST_F(FakeGainHost, FactoryPresetsAreListedAndChosenByNumber)
{
    std::vector<CPresetInfo> presets;
    ASSERT_EQ(m_unit->GetFactoryPresets(presets), noErr);
    ASSERT_EQ(presets.size(), 3u);
    const char* names[] = {"Unity", "Half", "Silence"};
    for (SInt32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(presets[i].number, i);
        EXPECT_EQ(presets[i].name, names[i]);
    }
    // Asking again replaces the unit's records without losing their names.
    const long objects = ZindelCFLiveObjectCount();
    ASSERT_EQ(m_unit->GetFactoryPresets(presets), noErr);
    EXPECT_EQ(ZindelCFLiveObjectCount(), objects);

    CPresetInfo present;
    ASSERT_EQ(m_unit->GetPresentPreset(present), noErr);
    // Before any preset is chosen, the present preset is reported as number -1 named "Untitled".
    EXPECT_EQ(present.number, -1);
    EXPECT_EQ(present.name, "Untitled");

    ASSERT_EQ(m_unit->SetPresentPreset(1), noErr);
    AudioUnitParameterValue gain = 0;
    ASSERT_EQ(m_unit->GetParameter(FakeGain::kGain, gain), noErr);
    EXPECT_EQ(gain, 0.5f);
    ASSERT_EQ(m_unit->GetPresentPreset(present), noErr);
    EXPECT_EQ(present.number, 1);
    EXPECT_EQ(present.name, "Half");

    // With three presets numbered 0 to 2, number 3 is one past the last. It is refused, and both
    // the gain and the present preset stay as preset 1 left them.
    EXPECT_EQ(m_unit->SetPresentPreset(3), kAudioUnitErr_InvalidProperty);
    ASSERT_EQ(m_unit->GetParameter(FakeGain::kGain, gain), noErr);
    EXPECT_EQ(gain, 0.5f);
    ASSERT_EQ(m_unit->GetPresentPreset(present), noErr);
    EXPECT_EQ(present.number, 1);

    // A negative number names a preset of the host's own.
    const AUPreset mine{-1, CFSTR("Mine")};
    // The AUPreset is set through the raw property rather than SetPresentPreset. The unit reports
    // the host's number and name back unchanged.
    ASSERT_EQ(m_unit->SetPropertyValue(kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, mine),
              noErr);
    ASSERT_EQ(m_unit->GetPresentPreset(present), noErr);
    EXPECT_EQ(present.number, -1);
    EXPECT_EQ(present.name, "Mine");
}
