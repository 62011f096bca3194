// The interface of the plug-in's GUI object as the plug-in core and the host's view use it.
#pragma once

#include "core/events/IEventProvider.h"
#include "core/geometry/C2DSize.h"
#include "core/serialization/ISerializable.h"
#include "core/timers/IIdleListener.h"

namespace Zindel::Audio::Plugin
{

class IPluginGUIConnections;

// The internals own the GUI object they are given. Its Serialize and DeSerialize write and read the
// GUI's own state as the object "GUI" of the plug-in state; reading an empty data object gives the
// GUI's defaults. The view operations run on the GUI thread (the thread that created the object); the
// state operations may come from any host thread.
class IPluginGUI : public virtual System::IIdleListener,
                   public virtual Serialization::ISerialize,
                   public virtual Serialization::IDeSerialize
{
public:
    ~IPluginGUI() override = default;
    // The GUI takes the record's pointers; null disconnects it from the plug-in's objects, which the
    // internals do before they destroy them.
    virtual void SetConnections(const IPluginGUIConnections* connections) = 0;
    // Opens the editor inside the host's native view; false for a null view.
    virtual bool Open(void* parentView) = 0;
    virtual void Close() = 0;
    virtual void Show(bool show) = 0;
    // Left, top, right, bottom in the parent view's coordinates.
    virtual void SetBounds(int left, int top, int right, int bottom) = 0;
    virtual void Redraw() = 0;
    virtual Core::C2DSize GetSize() const = 0;
    virtual const char* GetName() const = 0;
    // The editor's native view, null while closed.
    virtual void* GetSystemHandle() const = 0;
    // Notified after the editor changed its size.
    virtual Core::IEventProvider& GetSizeChangedEvent() = 0;
    // Notified when the editor's persistent state changed.
    virtual Core::IEventProvider& GetStateChangedEvent() = 0;
    virtual float GetOpacity() const = 0;
    virtual Core::IEventProvider& GetOpacityChangedEvent() = 0;
};

} // namespace Zindel::Audio::Plugin
