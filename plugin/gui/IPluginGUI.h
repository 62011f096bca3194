// The interface of the plug-in's GUI object as the plug-in core uses it.
#pragma once

#include "core/serialization/ISerializable.h"

namespace Zindel::Audio::Plugin
{

class IPluginGUIConnections;

// The internals own the GUI object they are given. Its Serialize and DeSerialize write and read the
// GUI's own state as the object "GUI" of the plug-in state; reading an empty data object gives the
// GUI's defaults.
class IPluginGUI : public virtual Serialization::ISerialize, public virtual Serialization::IDeSerialize
{
public:
    ~IPluginGUI() override = default;
    // The GUI takes the record's pointers; null disconnects it from the plug-in's objects, which the
    // internals do before they destroy them.
    virtual void SetConnections(const IPluginGUIConnections* connections) = 0;
};

} // namespace Zindel::Audio::Plugin
