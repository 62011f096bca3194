// Fuzzes the saved state of a skin window and its skin model, as the plug-in hands it back when the editor
// opens: a window over a fixed skin (persistent parameters of each kind and a collection of persistent
// items) restores the input, saves, restores what it saved and saves again; the two saved states are the
// same.
#include "SkinWindowSupport.h"

#include "core/serialization/CXmlDataObject.h"
#include "skin/model/TypedObjects.h"

#include <fstream>
#include <string>
#include <vector>

using Zindel::Serialization::CXmlDataObject;
using Zindel::SkinEngine::CGUISkinWindow;

namespace
{

const char kSkin[] = R"xml(<SKIN width="200" height="80"><MODEL>
<PARAM id="n" min="0" max="8" default="1" persistent="true"/>
<PARAM id="mode" type="enumeration" enum_values="low;mid;high" persistent="true"/>
<PARAM id="level" min="-60" max="6" default="0" persistent="true"/>
<STRING id="title" default="a title" persistent="true"/>
<PARAM_LINK from="n" to="knobs.count"/></MODEL>
<ROW><COLLECTION id="knobs" item_name="k" count="1" max_count="8" persistent="true">
<MODEL><PARAM id="$k$.gain" min="-20" max="20" default="-20" persistent="true"/></MODEL>
<CELL width="24"><PARAM_KNOB param_id="$k$.gain" width="20" height="20"/></CELL>
</COLLECTION></ROW><PARAM_KNOB param_id="level" width="20" height="20"/></SKIN>)xml";

// The static initializer writes the skin once per process, and later calls answer the same path.
// This relies on SkinFolder lasting the run.
std::string SkinPath()
{
    static const std::string path = []
    {
        const std::string file = FuzzSupport::SkinFolder().Join("state-skin.xml");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << kSkin;
        return file;
    }();
    return path;
}

// Seeds and checks both go through here, so every seed has the form that Restore reads.
std::string Saved(const CGUISkinWindow& window)
{
    CXmlDataObject document("State", CXmlDataObject::kElementNames);
    window.Serialize(document);
    return FuzzSupport::ToText(document);
}

// Text that does not load as a document leaves the window as it opened. Arbitrary input often
// fails here, and that is not checked.
void Restore(CGUISkinWindow& window, const std::string& text)
{
    CXmlDataObject document("State", CXmlDataObject::kElementNames);
    if (document.LoadFromText(text.data(), static_cast<int>(text.size())))
    {
        window.DeSerialize(document);
    }
}

int Target(const uint8_t* data, size_t size)
{
    {
        bool loaded = false;
        const auto window = FuzzSupport::OpenSkin(SkinPath(), loaded);
        FuzzSupport::Check(loaded, "the fixed skin loads");
        Restore(*window, std::string(reinterpret_cast<const char*>(data), size));
        const std::string first = Saved(*window);
        FuzzSupport::Check(!first.empty(), "a restored window saves");
        // The check compares a save made after the arbitrary input with a save made after
        // restoring that save. Equal texts show that saving and restoring reach a fixed point
        // after one round.
        Restore(*window, first);
        FuzzSupport::Check(Saved(*window) == first, "what a window saved restores to the same state");
    }
    FuzzSupport::Settle();
    return 0;
}

std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    bool loaded = false;
    {
        const auto window = FuzzSupport::OpenSkin(SkinPath(), loaded);
        seeds.push_back(Saved(*window));
        // A second seed with values other than the defaults: "n" (which the skin links to
        // knobs.count) at 3, the enumeration "mode" at 2, and "level" at -12.5, inside its -60 to
        // 6 range. An id that is not found is skipped.
        auto& objects = window->GetSkinData().GetSkinModel().GetObjectsDictionary();
        using Zindel::SkinEngine::GetTypedObject;
        using Zindel::SkinEngine::TParam;
        for (const auto& [id, value] :
             {std::pair<const char*, float>{"n", 3.0f}, {"mode", 2.0f}, {"level", -12.5f}})
        {
            if (TParam* param = GetTypedObject<TParam>(objects, id, false))
            {
                param->SetValue(value);
            }
        }
        // One cycle runs before the save, as OpenSkin runs one after creating the window.
        FuzzSupport::CScreen::Get().harness.RunCycle();
        seeds.push_back(Saved(*window));
    }
    FuzzSupport::Settle();
    return seeds;
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
