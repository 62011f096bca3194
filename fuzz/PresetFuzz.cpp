// Fuzzes a preset file as Load Preset reads it: the file is loaded as a document whose root must be
// "Preset", the plug-in reads its state from it, and Save Preset writes the state to a file again. The
// round trip is stable: a saved preset loads into a fresh plug-in and saves to the same file.
#include "FuzzSupport.h"

#include "dsp/halvex/CHalvex.h"
#include "plugin/InternalsTestSupport.h"

#include <fstream>
#include <sstream>

using namespace PluginTests;
using Zindel::Serialization::CXmlDataObject;

namespace
{

// The preset document of Load Preset: any root loads, and only "Preset" is a preset.
class CPresetDocument : public CXmlDataObject
{
public:
    CPresetDocument() : CXmlDataObject("Preset", kElementNames) {}
    bool LoadPreset(const char* path)
    {
        return LoadFromFile(path) && GetRootElement() != nullptr && GetRootElement()->ValueStr() == "Preset";
    }
};

// Loads the preset file into the plug-in as Load Preset does; false when the file is no preset or the
// plug-in refuses it.
bool LoadPreset(CPluginInstance& plugin, const std::string& path)
{
    CPresetDocument document;
    return document.LoadPreset(path.c_str()) && plugin->DeSerialize(document);
}

// Saves the plug-in's state as Save Preset does and answers the file's text; empty when it fails.
std::string SavePreset(CPluginInstance& plugin, const std::string& path)
{
    CXmlDataObject document("Preset", CXmlDataObject::kElementNames);
    if (!plugin->Serialize(document) || !document.SaveToFile(path.c_str()))
    {
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int Target(const uint8_t* data, size_t size)
{
    static CTestHome home;
    const std::string input = home.Join("input.preset");
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CTestStaticSettings settings(home);
    CPluginInstance plugin(settings, new PluginsFilters::CHalvex());
    plugin.Attach();
    LoadPreset(plugin, input);
    // Whatever the load kept (all of it, part of it or nothing) is a state that saves.
    const std::string saved = SavePreset(plugin, home.Join("saved.preset"));
    FuzzSupport::Check(!saved.empty(), "the state after a load saves");
    CPluginInstance fresh(settings, new PluginsFilters::CHalvex());
    fresh.Attach();
    FuzzSupport::Check(LoadPreset(fresh, home.Join("saved.preset")), "a saved preset loads");
    FuzzSupport::Check(SavePreset(fresh, home.Join("again.preset")) == saved,
                       "a saved preset saves to the same file");
    return 0;
}

std::vector<std::string> Seeds()
{
    CTestHome home;
    CTestStaticSettings settings(home);
    CPluginInstance plugin(settings, new PluginsFilters::CHalvex());
    plugin.Attach();
    std::vector<std::string> seeds{SavePreset(plugin, home.Join("default.preset"))};
    plugin->SetProgramName("Bright");
    plugin.Param(1).SetValue(-3.0f);
    plugin.Param(2).SetValue(1200.0f);
    seeds.push_back(SavePreset(plugin, home.Join("bright.preset")));
    return seeds;
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
