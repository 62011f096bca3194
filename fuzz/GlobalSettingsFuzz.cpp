// Fuzzes the global settings file: a file that loads saves a file that loads to the same settings, and
// one that does not load is left as it was.
#include "FuzzSupport.h"

#include "dsp/halvex/CHalvex.h"
#include "plugin/InternalsTestSupport.h"

#include <fstream>
#include <iterator>
#include <sstream>

using namespace PluginTests;
using Zindel::Audio::Plugin::CAudioPluginDefaultSettings;

namespace
{

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The settings as an equaliser's instance sizes them; its creation loads the file once already.
struct CSettings
{
    explicit CSettings(const CTestHome& home) : statics(home), plugin(statics, new PluginsFilters::CHalvex())
    {
    }

    CAudioPluginDefaultSettings& Settings() { return statics.GetDefaultSettings(); }

    std::string Text()
    {
        return FuzzSupport::WrittenText("GlobalSettings",
                                        [this](Zindel::Serialization::IWriteDataStream& stream)
                                        { Settings().Serialize(stream); });
    }

    CTestStaticSettings statics;
    CPluginInstance plugin;
};

int Target(const uint8_t* data, size_t size)
{
    static CTestHome home;
    const std::string path = home.Join("global.pref");
    const std::string content(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    CSettings first(home);
    const bool loaded = first.Settings().Load();
    FuzzSupport::Check(ReadFile(path) == content, "loading leaves the file as it was");
    if (!loaded)
    {
        return 0;
    }
    FuzzSupport::Check(first.Settings().Save(), "loaded settings save");
    CSettings second(home);
    FuzzSupport::Check(second.Settings().Load(), "saved settings load");
    FuzzSupport::Check(second.Text() == first.Text(), "saved settings load to the same settings");
    return 0;
}

std::vector<std::string> Seeds()
{
    CTestHome home;
    CSettings settings(home);
    settings.Settings().SetSkinFile("/elsewhere/skin.xml");
    settings.Settings().Save();
    return {ReadFile(home.Join("global.pref"))};
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
