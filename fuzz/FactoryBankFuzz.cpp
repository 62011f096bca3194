// Fuzzes the factory preset bank: an instance built over any bank lists its presets, applies each, and
// then writes a state that reads back to the same text.
#include "FuzzSupport.h"

#include "dsp/halvex/CHalvex.h"
#include "plugin/InternalsTestSupport.h"

#include <algorithm>
#include <fstream>

using namespace PluginTests;

namespace
{

// The presets applied from one bank at most: each is a whole state read.
constexpr int kMaxApplied = 64;

int Target(const uint8_t* data, size_t size)
{
    static CTestHome home;
    std::ofstream(home.Join("factory.presets"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CTestStaticSettings settings(home);
    CPluginInstance plugin(settings, new PluginsFilters::CHalvex());
    plugin.Attach();
    const auto& presets = plugin->GetPresets();
    for (int i = 0; i < std::min(presets.GetCount(), kMaxApplied); ++i)
    {
        FuzzSupport::Check(presets.GetAt(i).GetName() != nullptr, "every preset has a name");
        presets.GetAt(i).Apply();
        const std::string text = StateText(*plugin);
        FuzzSupport::Check(text != "<none>", "the state after a preset is written");
        CPluginInstance copy(settings, new PluginsFilters::CHalvex());
        copy.Attach();
        ReadStateText(*copy, text);
        FuzzSupport::Check(StateText(*copy) == text, "the written state reads back to the same text");
    }
    return 0;
}

std::vector<std::string> Seeds()
{
    // A bank of two presets, written from two instances' states.
    CTestHome home;
    CTestStaticSettings settings(home);
    CPluginInstance plugin(settings, new PluginsFilters::CHalvex());
    plugin.Attach();
    const std::string first = StateText(*plugin);
    plugin->SetProgramName("Second");
    plugin.Param(1).SetValue(-3.0f);
    const std::string second = StateText(*plugin);
    const auto body = [](const std::string& state) {
        return state.substr(state.find("<Preset>") + 8,
                            state.rfind("</Preset>") - state.find("<Preset>") - 8);
    };
    return {FuzzSupport::WrittenText("Presets", [](Zindel::Serialization::IWriteDataStream& stream)
                                     { stream.WriteInt("PresetCount", 0); }),
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Presets><PresetCount>2</PresetCount><Preset0>" +
                body(first) + "</Preset0><Preset1>" + body(second) + "</Preset1></Presets>"};
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
