// Fuzzes a skin as the editor opens it: the input is a skin file and the files it includes, written to a
// temporary folder, then opened in a skin window the way the plug-in opens one (the pre-parse, then the
// preprocessor, the model factory and the widget pass), shown once, and closed.
#include "SkinWindowSupport.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The line that separates the files of an input: the skin first, then "include1.xml", "include2.xml" ...
constexpr const char kSeparator[] = "\n<!--next file-->\n";
// Four files at most: the skin and include1.xml to include3.xml. Split stops cutting after three
// pieces, so any further separators stay as text inside the fourth file rather than making a
// fifth.
constexpr int kMostFiles = 4;

// Always answers at least one file. An input with no separator is the whole skin, and an empty
// input gives one empty skin.
std::vector<std::string> Split(const std::string& input)
{
    std::vector<std::string> files;
    size_t start = 0;
    while (static_cast<int>(files.size()) < kMostFiles - 1)
    {
        const size_t end = input.find(kSeparator, start);
        if (end == std::string::npos)
        {
            break;
        }
        files.push_back(input.substr(start, end - start));
        // sizeof counts the terminating null, so subtracting one leaves the separator's length,
        // and the next file starts just after its closing newline.
        start = end + sizeof(kSeparator) - 1;
    }
    files.push_back(input.substr(start));
    return files;
}

std::string FileName(size_t index)
{
    return index == 0 ? "skin.xml" : "include" + std::to_string(index) + ".xml";
}

int Target(const uint8_t* data, size_t size)
{
    const std::vector<std::string> files = Split(std::string(reinterpret_cast<const char*>(data), size));
    // The folder lasts the whole run, so each of the four names is written or removed on every
    // input. Without the removal, an include left by an earlier input would still be found by a
    // skin that names it.
    for (size_t index = 0; index < kMostFiles; ++index)
    {
        const std::string path = FuzzSupport::SkinFolder().Join(FileName(index));
        if (index < files.size())
        {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << files[index];
        }
        else
        {
            std::remove(path.c_str());
        }
    }
    // Whether the skin loaded does not matter here. Any input must open and close without a crash.
    // reset() destroys the window before Settle, so Settle sees what the window posted on closing.
    bool loaded = false;
    FuzzSupport::OpenSkin(FuzzSupport::SkinFolder().Join(FileName(0)), loaded).reset();
    FuzzSupport::Settle();
    return 0;
}

// The inverse of Split for up to four files: a separator goes between files, never before the
// first.
std::string Joined(const std::vector<std::string>& files)
{
    std::string input;
    for (size_t index = 0; index < files.size(); ++index)
    {
        input += (index > 0 ? kSeparator : "") + files[index];
    }
    return input;
}

std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    // When this file cannot be opened, nothing is extracted, and the seed is an empty input.
    std::ifstream defaultSkin(ZINDEL_SOURCE_DIR "/components/skin/default.xml", std::ios::binary);
    std::stringstream text;
    text << defaultSkin.rdbuf();
    seeds.push_back(text.str());
    // The skin names include1.xml once and include2.xml twice, through INCLUDE_ONCE. The model in
    // include1.xml defines the parameter "a" that PARAM_TEXT in include2.xml names.
    seeds.push_back(
        Joined({R"xml(<SKIN name="included"><INCLUDE file="include1.xml"/>
<INCLUDE_ONCE file="include2.xml"/><INCLUDE_ONCE file="include2.xml"/></SKIN>)xml",
                R"xml(<MODEL><PARAM id="a" max="10" default="2"/></MODEL>)xml",
                R"xml(<ROW><TEXT value="x" width="20" height="10"/><PARAM_TEXT param_id="a"/></ROW>)xml"}));
    // One skin for the formula objects, a typed variable used as a repeat count, and a template
    // used twice with different arguments.
    seeds.push_back(R"xml(<SKIN>
<MODEL><PARAM id="g" max="10" default="1"/>
<FORMULA_PARAM id="f" formula="g*2+1-g/3"/><FORMULA_CURVE id="c" formula="x*g+sin(x)"/>
<FORMULA_SURFACE id="s" formula="x*y+g"/></MODEL>
<VARIABLE id="n" formula="1+2*3" type="int"/>
<REPEAT count="$n$"><TEXT value="r$n$" width="10" height="10"/></REPEAT>
<TEMPLATE id="t" param1="a"><ROW><TEXT value="$a$"/></ROW></TEMPLATE>
<t a="one"/><t a="two"/>
<PARAM_KNOB param_id="g" width="30" height="30"/>
</SKIN>)xml");
    seeds.push_back(R"xml(<SKIN width="200" height="80"><MODEL>
<PARAM id="n" min="0" max="8" default="1" persistent="true"/><PARAM_LINK from="n" to="knobs.count"/></MODEL>
<ROW><COLLECTION id="knobs" item_name="k" count="1" max_count="8" persistent="true">
<MODEL><PARAM id="$k$.gain" min="-20" max="20" default="-20" persistent="true"/></MODEL>
<CELL width="24"><IMAGE_PARAM_KNOB param_id="$k$.gain" image="knob.png" images_count="11"/></CELL>
</COLLECTION></ROW><PARAM_KNOB param_id="n" width="20" height="20"/></SKIN>)xml");
    seeds.push_back(R"xml(<SKIN><DEFINE BG="#102030" SIZE="20"/><COLUMN><CELL width="$SIZE$" height="$SIZE$"/>
<IF condition="1"><TEXT value="if" width="20" height="10"/></IF></COLUMN></SKIN>)xml");
    seeds.push_back("<SKIN/>");
    seeds.push_back("<SKIN><MODEL/></SKIN>");
    return seeds;
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
