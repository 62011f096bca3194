// The GUI object that a component creates with each instance: it keeps the editor's state until the
// editor is first needed, then makes the complete GUI object and hands everything on to it.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "core/string/CCharString.h"
#include "core/system/CCriticalSection.h"
#include "plugin/gui/CGUIConnections.h"
#include "plugin/gui/IPluginGUI.h"
#include "skin/model/CSkinModel.h"

#include <atomic>
#include <memory>

namespace Zindel::Audio::Plugin
{

// Until the first Open it holds what the complete object would hold while closed: the connections, the
// skin choice and the skin's saved values, and writes and reads the object "GUI" of the plug-in state as
// that object does. The first Open with a view makes the complete object (the maker may load a library
// for it), gives it the connections and the kept state, and from then on every call goes to it. When no
// complete object can be made, Open shows the message that the software must be reinstalled and answers
// false; the state calls go on working. The events it hands out are its own and relay the complete
// object's. Thread rules as the complete object's: view calls on the GUI thread, state calls from any.
class CAudioPluginGUIFront : public virtual IPluginGUI
{
public:
    using TMaker = std::unique_ptr<IPluginGUI> (*)();

    explicit CAudioPluginGUIFront(TMaker maker);
    CAudioPluginGUIFront(const CAudioPluginGUIFront&) = delete;
    CAudioPluginGUIFront& operator=(const CAudioPluginGUIFront&) = delete;
    ~CAudioPluginGUIFront() override;

    void OnIdle() override;
    void SetConnections(const IPluginGUIConnections* connections) override;
    bool Open(void* parentView) override;
    void Close() override;
    void Show(bool show) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    void Redraw() override;
    Core::C2DSize GetSize() const override;
    const char* GetName() const override { return ""; }
    void* GetSystemHandle() const override;
    Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
    Core::IEventProvider& GetStateChangedEvent() override { return m_stateChangedEvent; }
    float GetOpacity() const override;
    Core::IEventProvider& GetOpacityChangedEvent() override { return m_opacityChangedEvent; }
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // The complete object, null until the first Open made it.
    IPluginGUI* GetCompleteGUI() const { return m_complete.load(std::memory_order_acquire); }

private:
    // The complete object, made on the first call; null when it cannot be made.
    IPluginGUI* MakeCompleteGUI();
    void WriteKeptState(Serialization::IWriteDataStream& stream) const;
    void ReadKeptState(const Serialization::IReadDataStream& stream);
    Core::CCharString GetGlobalSkinPath() const;
    void RelaySizeChanged() { m_sizeChangedEvent.Notify(); }
    void RelayStateChanged() { m_stateChangedEvent.Notify(); }
    void RelayOpacityChanged() { m_opacityChangedEvent.Notify(); }

    const TMaker m_maker;
    Core::CEventProvider m_sizeChangedEvent;
    Core::CEventProvider m_stateChangedEvent;
    Core::CEventProvider m_opacityChangedEvent;
    Core::TCommand<CAudioPluginGUIFront> m_sizeRelay{*this, &CAudioPluginGUIFront::RelaySizeChanged};
    Core::TCommand<CAudioPluginGUIFront> m_stateRelay{*this, &CAudioPluginGUIFront::RelayStateChanged};
    Core::TCommand<CAudioPluginGUIFront> m_opacityRelay{*this, &CAudioPluginGUIFront::RelayOpacityChanged};

    // What the complete object would hold while closed; unused once it exists.
    bool m_useGlobalSkin = true;
    Core::CCharString m_skinPath;
    Core::CCharString m_dataFolder;
    CGUIConnections m_connections;
    SkinEngine::CSkinModel::CState m_savedState;

    // Guards the kept state and the making of the complete object, never held while a call goes to it:
    // that object's state calls may wait for the GUI thread.
    mutable System::CCriticalSection m_lock;
    std::unique_ptr<IPluginGUI> m_owned;
    std::atomic<IPluginGUI*> m_complete{nullptr};
};

} // namespace Zindel::Audio::Plugin
