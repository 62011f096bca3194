// The plug-in's GUI object, so far without a skin: it keeps its connections and an empty state.
#pragma once

#include "plugin/gui/CGUIConnections.h"
#include "plugin/gui/IPluginGUI.h"

namespace Zindel::Audio::Plugin
{

class CAudioPluginSkinGUI : public virtual IPluginGUI
{
public:
    CAudioPluginSkinGUI() = default;
    CAudioPluginSkinGUI(const CAudioPluginSkinGUI&) = delete;
    CAudioPluginSkinGUI& operator=(const CAudioPluginSkinGUI&) = delete;

    ~CAudioPluginSkinGUI() override = default;
    // Keeps a copy of the record's pointers; null clears it.
    void SetConnections(const IPluginGUIConnections* connections) override;
    // The GUI's section holds nothing yet; both return true.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const IPluginGUIConnections& GetConnections() const { return m_connections; }

private:
    CGUIConnections m_connections;
};

} // namespace Zindel::Audio::Plugin
