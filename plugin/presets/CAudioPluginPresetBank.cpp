// The factory preset bank: an XML data object that also tells how many elements it holds.
#include "plugin/presets/CAudioPluginPresetBank.h"

#include <tinyxml.h>

namespace Zindel::Audio::Plugin
{

CAudioPluginPresetBank::CAudioPluginPresetBank()
    : CXmlDataObject("Presets", Serialization::CXmlDataObject::kElementNames)
{
}

int CAudioPluginPresetBank::GetElementCount() const
{
    const TiXmlElement* root = GetCurrentElement();
    if (root == nullptr)
    {
        return 0;
    }
    int count = 0;
    for (const TiXmlElement* child = root->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        ++count;
    }
    return count;
}

} // namespace Zindel::Audio::Plugin
