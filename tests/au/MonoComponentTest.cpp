// Tests of the mono component beside the stereo one, through our host: what each reports, the parameters they
// share, the stereo-only code kept out of the mono library, renders and states that agree, and both
// components loaded in one process.
#include "EffectHostSupport.h"
#include "HalvexParameterIDs.h"
#include "StateTestSupport.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace EffectTests;

namespace
{

using HalvexParameterIDs::kBypass;
using HalvexParameterIDs::kFrequency;
using HalvexParameterIDs::kGain;
using HalvexParameterIDs::kMid;

struct CComponentIdentity
{
    const char* name;
    const std::string* path;
    UInt32 channels;
    const char* viewBundle;
    const char* viewClass;
};

const CComponentIdentity kIdentities[] = {
    {"Stereo", &kStereoPath, 2, "TolvaneHalvexStereoCocoaUI.bundle",
     "TolvaneHalvexStereoCocoaUI_ViewFactory"},
    {"Mono", &kMonoPath, 1, "TolvaneHalvexMonoCocoaUI.bundle", "TolvaneHalvexMonoCocoaUI_ViewFactory"},
};

std::string Text(CFStringRef string)
{
    const char* text = CFStringGetCStringPtr(string, kCFStringEncodingUTF8);
    return text ? text : "";
}

class EachComponent : public EffectHost, public testing::WithParamInterface<CComponentIdentity>
{
protected:
    EachComponent() : EffectHost(*GetParam().path) {}
};

INSTANTIATE_TEST_SUITE_P(Components, EachComponent, testing::ValuesIn(kIdentities),
                         [](const testing::TestParamInfo<CComponentIdentity>& info)
                         { return info.param.name; });

// The demangled symbol tables of a built component: its file and the libraries beside it that are its own
// ("<title>.<part>.so").
std::string SymbolsOf(const std::string& path)
{
    const std::filesystem::path component(path);
    std::string files = "'" + path + "'";
    for (const auto& entry : std::filesystem::directory_iterator(component.parent_path()))
    {
        const std::string name = entry.path().filename().string();
        if (name != component.filename().string() && name.rfind(component.stem().string() + ".", 0) == 0 &&
            entry.path().extension() == ".so")
        {
            files += " '" + entry.path().string() + "'";
        }
    }
    std::string symbols;
    FILE* const pipe = popen(("nm -C " + files + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
    {
        return symbols;
    }
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    {
        symbols.append(buffer, read);
    }
    pclose(pipe);
    return symbols;
}

} // namespace

TEST_P(EachComponent, ReportsItsOwnViewNamesAndOneChannelConfiguration)
{
    AudioUnitCocoaViewInfo view{};
    ASSERT_EQ(m_unit->GetPropertyValue(kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, view), noErr);
    const Zindel::Host::CCFObject location(view.bundleLocation);
    const Zindel::Host::CCFObject viewClass(view.viewClass[0]);
    ASSERT_TRUE(location && viewClass);
    const Zindel::Host::CCFObject path(CFURLCopyFileSystemPath(view.bundleLocation, kCFURLPOSIXPathStyle));
    EXPECT_EQ(std::filesystem::path(Text(static_cast<CFStringRef>(path.Get()))).filename(),
              GetParam().viewBundle);
    EXPECT_EQ(Text(view.viewClass[0]), GetParam().viewClass);

    std::vector<AUChannelInfo> pairs;
    ASSERT_EQ(m_unit->GetChannelConfigurations(pairs), noErr);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].inChannels, static_cast<SInt16>(GetParam().channels));
    EXPECT_EQ(pairs[0].outChannels, static_cast<SInt16>(GetParam().channels));
}

TEST_P(EachComponent, RefusesAnotherChannelCountAndStaysUsable)
{
    const UInt32 own = GetParam().channels;
    for (const UInt32 channels : {1u, 2u, 6u})
    {
        if (channels == own)
        {
            continue;
        }
        SCOPED_TRACE(channels);
        EXPECT_EQ(m_unit->SetStreamFormat(kAudioUnitScope_Input, 0, 44100.0, channels),
                  kAudioUnitErr_FormatNotSupported);
        EXPECT_EQ(m_unit->SetStreamFormat(kAudioUnitScope_Output, 0, 44100.0, channels),
                  kAudioUnitErr_FormatNotSupported);
    }
    ASSERT_EQ(PrepareToRender(*m_unit, 44100.0, own), noErr);
    const auto output = RenderSlices(*m_unit, own, 512, 2);
    ASSERT_EQ(output.size(), own);
    EXPECT_EQ(output[0][100], SignalAt(100, 0)) << "the equaliser at its defaults passes the signal";
}

TEST_P(EachComponent, HasNoMIDIOutputSinceTheEqualiserHasNoOutputParameters)
{
    std::vector<std::string> names{"left over"};
    EXPECT_EQ(m_unit->GetMIDIOutputNames(names), kAudioUnitErr_InvalidProperty);
    EXPECT_TRUE(names.empty());
}

// A host that hands the mono instance two buffers gets the SDK's refusal, and nothing is written.
TEST(MonoComponent, ARenderIntoAStereoBufferListIsRefusedWithoutWritingAndTheNextMonoRenderWorks)
{
    std::string error;
    const auto library = CComponentLibrary::Load(kMonoPath, error);
    ASSERT_TRUE(library) << error;
    CAudioUnitInstance unit(library);
    ASSERT_EQ(unit.Open(), noErr);
    ASSERT_EQ(PrepareToRender(unit, 48000.0, 1), noErr);
    std::vector<float> left(512 + 16, 7.0f), right(512 + 16, 7.0f);
    float* const channels[] = {left.data(), right.data()};
    EXPECT_EQ(unit.Render(channels, 2, 512), kAudioUnitErr_InvalidParameter);
    EXPECT_EQ(left, std::vector<float>(512 + 16, 7.0f));
    EXPECT_EQ(right, std::vector<float>(512 + 16, 7.0f));
    EXPECT_EQ(unit.Render(channels, 1, 512), noErr);
    EXPECT_EQ(left[10], SignalAt(10, 0));
    EXPECT_EQ(left[512], 7.0f) << "the render stays within its slice";
}

// The stereo-only units live in a library that only the stereo component links; the stereo component
// must show them, or the search looks at the wrong thing.
TEST(Components, TheStereoOnlyCodeIsInTheStereoComponentAndNotInTheMonoOne)
{
    const std::string mono = SymbolsOf(kMonoPath);
    const std::string stereo = SymbolsOf(kStereoPath);
    ASSERT_NE(mono.find("PluginsFilters::CHalvex"), std::string::npos) << mono.substr(0, 200);
    for (const char* name : {"TStereoFromMonoFilter", "CAudioStreamToStreams", "TMonoToStereoInfo",
                             "COutputDataSyncMux", "CConstParamsValuesMux", "CConstFunctionValuesMux",
                             "TVectorMux<Zindel::Core::IDirty", "TConstVectorMux<Zindel::Core::IDirty"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(mono.find(name), std::string::npos);
        EXPECT_NE(stereo.find(name), std::string::npos);
    }
    // The internals' own vectors over parameter descriptions are in both.
    EXPECT_NE(mono.find("TVectorMux<Zindel::DataModel::Objects::IConstParamInfo"), std::string::npos);
}

namespace
{

std::vector<float> Left(const std::vector<std::vector<float>>& output)
{
    return output.at(0);
}

} // namespace

TEST_F(BothComponents, TheParametersAreTheSameInBoth)
{
    std::vector<AudioUnitParameterID> stereoIds, monoIds;
    ASSERT_EQ(m_stereo->GetParameterList(stereoIds), noErr);
    ASSERT_EQ(m_mono->GetParameterList(monoIds), noErr);
    ASSERT_EQ(monoIds, stereoIds);
    ASSERT_EQ(monoIds.size(), 7u);
    for (const AudioUnitParameterID id : monoIds)
    {
        CParameterInfo stereo, mono;
        ASSERT_EQ(m_stereo->GetParameterInfo(id, stereo), noErr);
        ASSERT_EQ(m_mono->GetParameterInfo(id, mono), noErr);
        SCOPED_TRACE(stereo.name);
        EXPECT_EQ(mono.name, stereo.name);
        EXPECT_EQ(mono.cName, stereo.cName);
        EXPECT_EQ(mono.unit, stereo.unit);
        EXPECT_EQ(mono.unitName, stereo.unitName);
        EXPECT_EQ(mono.minValue, stereo.minValue);
        EXPECT_EQ(mono.maxValue, stereo.maxValue);
        EXPECT_EQ(mono.defaultValue, stereo.defaultValue);
        EXPECT_EQ(mono.flags, stereo.flags);
    }
    CParameterInfo bypass;
    ASSERT_EQ(m_mono->GetParameterInfo(kBypass, bypass), noErr);
    EXPECT_EQ(bypass.name, "Bypass");

    std::vector<Zindel::Host::CPresetInfo> stereoPresets, monoPresets;
    ASSERT_EQ(m_stereo->GetFactoryPresets(stereoPresets), noErr);
    ASSERT_EQ(m_mono->GetFactoryPresets(monoPresets), noErr);
    ASSERT_EQ(monoPresets.size(), stereoPresets.size());
    for (size_t i = 0; i < monoPresets.size(); ++i)
    {
        EXPECT_EQ(monoPresets[i].name, stereoPresets[i].name);
    }
}

// The same input on the left channel and the same changes, ramps and bypass fades, in slices of every
// kind: the mono equaliser is the stereo one's left half, sample for sample. Each unit runs the whole
// sequence alone, every change right before its slices: a unit that renders nothing for a while lets its
// idle tick apply a change at once instead of ramping to it, and with one unit waiting while the other
// renders, that would be the difference seen.
TEST_F(BothComponents, AMonoRenderEqualsTheLeftChannelOfTheStereoRender)
{
    ASSERT_EQ(PrepareToRender(*m_stereo, 48000.0, 2), noErr);
    ASSERT_EQ(PrepareToRender(*m_mono, 48000.0, 1), noErr);
    using CChange = std::function<OSStatus(CAudioUnitInstance&)>;
    struct CStep
    {
        std::vector<CChange> changes;
        UInt32 frames;
        int slices;
    };
    const std::vector<CStep> steps = {
        {{}, 512, 2},
        {{[](CAudioUnitInstance& unit) { return unit.SetParameter(kGain, 7.5f); },
          [](CAudioUnitInstance& unit) { return unit.SetParameter(kMid, -4.0f); }},
         256,
         3},
        {{[](CAudioUnitInstance& unit) { return unit.ScheduleParameterChange(kMid, 9.0f, 100); },
          [](CAudioUnitInstance& unit)
          { return unit.ScheduleParameterRamp(kFrequency, 200.0f, 2000.0f, 17, 400); }},
         1000,
         1},
        {{}, 64, 5},
        {{[](CAudioUnitInstance& unit) { return unit.SetParameter(kBypass, 1.0f); }}, 128, 6},
        {{[](CAudioUnitInstance& unit) { return unit.SetParameter(kBypass, 0.0f); }}, 333, 3},
        {{[](CAudioUnitInstance& unit) { return unit.SetPresentPreset(8); }}, 4096, 2},
    };
    const auto run = [&](CAudioUnitInstance& unit, UInt32 channels)
    {
        std::vector<std::vector<float>> lefts;
        for (const CStep& step : steps)
        {
            for (const CChange& change : step.changes)
            {
                EXPECT_EQ(change(unit), noErr);
            }
            lefts.push_back(Left(RenderSlices(unit, channels, step.frames, step.slices)));
        }
        return lefts;
    };
    const auto stereo = run(*m_stereo, 2);
    const auto mono = run(*m_mono, 1);
    ASSERT_EQ(mono.size(), stereo.size());
    for (size_t i = 0; i < steps.size(); ++i)
    {
        SCOPED_TRACE(std::to_string(steps[i].slices) + " slices of " + std::to_string(steps[i].frames));
        EXPECT_EQ(mono[i], stereo[i]);
    }
}

// Neither component's state names the component, so a state moves either way with its parameters,
// program name and editor section.
TEST_F(BothComponents, AStateSavedByEitherComponentRestoresIntoTheOther)
{
    ASSERT_EQ(m_stereo->SetPresentPreset(8), noErr);
    ASSERT_EQ(m_stereo->SetParameter(kGain, -3.5f), noErr);
    ASSERT_EQ(m_mono->SetParameter(kMid, 6.25f), noErr);
    ASSERT_EQ(m_mono->SetParameter(kBypass, 1.0f), noErr);

    struct CDirection
    {
        const char* name;
        CAudioUnitInstance* from;
        CAudioUnitInstance* to;
    };
    for (const CDirection& direction : {CDirection{"stereo to mono", m_stereo.get(), m_mono.get()},
                                        CDirection{"mono to stereo", m_mono.get(), m_stereo.get()}})
    {
        SCOPED_TRACE(direction.name);
        const CCFObject state = SaveState(*direction.from);
        ASSERT_EQ(direction.to->RestoreState(state.Get()), noErr);
        for (AudioUnitParameterID id = 0; id < 7; ++id)
        {
            AudioUnitParameterValue saved = 0, restored = 0;
            ASSERT_EQ(direction.from->GetParameter(id, saved), noErr);
            ASSERT_EQ(direction.to->GetParameter(id, restored), noErr);
            EXPECT_EQ(restored, saved) << id;
        }
        Zindel::Host::CPresetInfo savedPreset, restoredPreset;
        ASSERT_EQ(direction.from->GetPresentPreset(savedPreset), noErr);
        ASSERT_EQ(direction.to->GetPresentPreset(restoredPreset), noErr);
        EXPECT_EQ(restoredPreset.name, savedPreset.name);
        const std::string text = PluginStateText(state);
        EXPECT_THAT(text, testing::HasSubstr("GUI"));
        EXPECT_EQ(PluginStateText(SaveState(*direction.to)), text) << "both write the same plug-in state";
    }
}

// Each component library runs its own shared message-loop thread, shared by its instances; closing
// either component's instances, in either order, leaves the other rendering.
TEST_F(BothComponents, EachComponentRunsItsOwnSharedThreadAndOutlivesTheOther)
{
    const size_t withBoth = CountThreads();
    ASSERT_GT(withBoth, m_threadsBefore);
    const size_t perComponent = withBoth - m_threadsBefore;
    ASSERT_EQ(perComponent % 2, 0u) << "the two components start as many threads each";

    // The mono component loaded a second time is the same library: its instance shares the thread.
    {
        std::string error;
        const auto again = CComponentLibrary::Load(kMonoPath, error);
        ASSERT_TRUE(again) << error;
        CAudioUnitInstance secondMono(again);
        ASSERT_EQ(secondMono.Open(), noErr);
        EXPECT_EQ(CountThreads(), withBoth);
        ASSERT_EQ(PrepareToRender(secondMono, 44100.0, 1), noErr);
        EXPECT_EQ(RenderSlices(secondMono, 1, 256, 1)[0][10], SignalAt(10, 0));
    }
    EXPECT_EQ(WaitForThreadCount(withBoth), withBoth);

    for (const bool stereoFirst : {true, false})
    {
        SCOPED_TRACE(stereoFirst ? "stereo closed first" : "mono closed first");
        auto& closed = stereoFirst ? m_stereo : m_mono;
        auto& kept = stereoFirst ? m_mono : m_stereo;
        const UInt32 keptChannels = stereoFirst ? 1 : 2;
        ASSERT_EQ(PrepareToRender(*kept, 44100.0, keptChannels), noErr);
        ASSERT_EQ(kept->SetParameter(kGain, 3.0f), noErr);
        closed.reset();
        EXPECT_EQ(WaitForThreadCount(withBoth - perComponent / 2), withBoth - perComponent / 2);
        const auto output = RenderSlices(*kept, keptChannels, 512, 4);
        EXPECT_NE(output[0][1000], SignalAt(1000, 0)) << "the kept instance still applies its gain";
        EXPECT_TRUE(std::isfinite(output[0][1000]));

        // Back to both for the other order.
        closed = std::make_unique<CAudioUnitInstance>(stereoFirst ? m_stereoLibrary : m_monoLibrary);
        ASSERT_EQ(closed->Open(), noErr);
        ASSERT_EQ(kept->Uninitialize(), noErr);
        EXPECT_EQ(WaitForThreadCount(withBoth), withBoth);
    }
}
