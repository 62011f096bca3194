// The plug-in's GUI object, so far without a skin: it keeps its connections and an empty state.
#include "plugin_gui/CAudioPluginSkinGUI.h"

namespace Zindel::Audio::Plugin
{

void CAudioPluginSkinGUI::SetConnections(const IPluginGUIConnections* connections)
{
    m_connections.CopyFrom(connections);
}

bool CAudioPluginSkinGUI::Serialize(Serialization::IWriteDataStream&) const
{
    return true;
}

bool CAudioPluginSkinGUI::DeSerialize(const Serialization::IReadDataStream&)
{
    return true;
}

} // namespace Zindel::Audio::Plugin
