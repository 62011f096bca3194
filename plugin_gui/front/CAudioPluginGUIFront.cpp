// The GUI object's front: the kept editor state before the editor is first opened, and the hand-over.
#include "plugin_gui/front/CAudioPluginGUIFront.h"

#include "core/osx/CAutoreleaseScope.h"
#include "core/serialization/CMemDataObject.h"
#include "core/system/CAutoLock.h"
#include "platform/objc/message.h"
#include "plugin/gui/SkinChoice.h"
#include "plugin/paths/PluginFolders.h"

namespace Zindel::Audio::Plugin
{

namespace
{

// A text handed out as a new[] copy, taken into a string.
template <class TGetter>
Core::CCharString TakeText(TGetter getter)
{
    // The getter hands out a new[] buffer. The unique pointer frees it after the string has taken
    // its own copy.
    char* text = nullptr;
    getter(&text);
    const std::unique_ptr<char[]> owned(text);
    return Core::CCharString(text);
}

// A modal error alert, as the editor shows its own; nothing when the window system is not loaded.
void ShowErrorAlert(const char* text, const char* title)
{
    // The classes are looked up by name at run time, so nothing links against the window system,
    // and a process without it returns silently.
    const Class alertClass = objc_getClass("NSAlert");
    const Class stringClass = objc_getClass("NSString");
    if (alertClass == Nil || stringClass == Nil)
    {
        return;
    }
    // The scope drains any objects that the alert calls autorelease, for callers that have no
    // autorelease pool of their own.
    const GUI::OSXGUIUtils::CAutoreleaseScope scope;
    const SEL alloc = sel_registerName("alloc");
    const SEL initWithUTF8String = sel_registerName("initWithUTF8String:");
    const SEL release = sel_registerName("release");
    // The alert and both strings come from alloc and init, so they are owned here and released
    // explicitly below.
    const id alert = ZindelSend<id>(ZindelSend<id>(alertClass, alloc), sel_registerName("init"));
    const id message = ZindelSend<id>(ZindelSend<id>(stringClass, alloc), initWithUTF8String, title);
    const id informative = ZindelSend<id>(ZindelSend<id>(stringClass, alloc), initWithUTF8String, text);
    ZindelSend<void>(alert, sel_registerName("setMessageText:"), message);
    ZindelSend<void>(alert, sel_registerName("setInformativeText:"), informative);
    ZindelSend<void>(ZindelSend<id>(alert, sel_registerName("window")), sel_registerName("setTitle:"),
                     message);
    // The strings can be released before the alert runs because the alert keeps its own copies of
    // the texts.
    ZindelSend<void>(message, release);
    ZindelSend<void>(informative, release);
    constexpr unsigned long kCriticalAlertStyle = 2;
    ZindelSend<void>(alert, sel_registerName("setAlertStyle:"), kCriticalAlertStyle);
    // This blocks until the user dismisses the alert; the pressed button is ignored.
    ZindelSend<long>(alert, sel_registerName("runModal"));
    ZindelSend<void>(alert, release);
}

} // namespace

CAudioPluginGUIFront::CAudioPluginGUIFront(TMaker maker) : m_maker(maker)
{
    // The data folder is read once, at construction, and is used each time the skin choice is
    // written or read.
    m_dataFolder = TakeText([](char** out) { GetPluginDataFolder(out); });
}

CAudioPluginGUIFront::~CAudioPluginGUIFront()
{
    // The relays are disconnected first, so an event from the complete object cannot reach a front
    // that is being destroyed. The pointer is cleared before the object is deleted, so
    // GetCompleteGUI answers null during the deletion.
    if (IPluginGUI* complete = GetCompleteGUI())
    {
        complete->GetSizeChangedEvent().Disconnect(m_sizeRelay);
        complete->GetStateChangedEvent().Disconnect(m_stateRelay);
        complete->GetOpacityChangedEvent().Disconnect(m_opacityRelay);
    }
    m_complete.store(nullptr, std::memory_order_release);
    m_owned.reset();
}

IPluginGUI* CAudioPluginGUIFront::MakeCompleteGUI()
{
    // The lock ensures that only one complete object is made, and the check under the lock catches
    // one made while this call waited.
    const Core::CAutoLock lock(m_lock);
    if (IPluginGUI* complete = GetCompleteGUI())
    {
        return complete;
    }
    // A failure is not remembered: nothing is stored, so each later Open calls the maker again.
    std::unique_ptr<IPluginGUI> made = m_maker != nullptr ? m_maker() : nullptr;
    if (made == nullptr)
    {
        return nullptr;
    }
    // The same steps the complete object would have seen: connected, then given the kept state.
    made->SetConnections(&m_connections);
    // The kept state goes through a memory stream in the same format as the plug-in state, so the
    // new object reads it exactly as it would read a loaded state.
    Serialization::CMemDataObject state;
    WriteKeptState(state);
    made->DeSerialize(state);
    made->GetSizeChangedEvent().Connect(m_sizeRelay);
    made->GetStateChangedEvent().Connect(m_stateRelay);
    made->GetOpacityChangedEvent().Connect(m_opacityRelay);
    m_owned = std::move(made);
    // The pointer is published only after the object is connected, restored and relayed. The
    // release store pairs with the acquire load in GetCompleteGUI, so callers without the lock see
    // a fully set-up object.
    m_complete.store(m_owned.get(), std::memory_order_release);
    return m_owned.get();
}

void CAudioPluginGUIFront::OnIdle()
{
    if (IPluginGUI* complete = GetCompleteGUI())
    {
        complete->OnIdle();
    }
}

void CAudioPluginGUIFront::SetConnections(const IPluginGUIConnections* connections)
{
    // Once made, the complete object is never replaced: calls go to it without the front's lock, which
    // it may itself be holding its own lock to reach (its history saves the state through the front).
    if (IPluginGUI* complete = GetCompleteGUI())
    {
        complete->SetConnections(connections);
        return;
    }
    {
        // The check is repeated under the lock. If the object was made in the meantime, the lock
        // is left before the call is forwarded below.
        const Core::CAutoLock lock(m_lock);
        if (GetCompleteGUI() == nullptr)
        {
            m_connections.CopyFrom(connections);
            // Without default settings the kept skin path stays as it was. With them, it takes the
            // global skin path whatever the skin choice.
            if (m_connections.GetDefaultSettings() != nullptr)
            {
                m_skinPath = GetGlobalSkinPath();
            }
            return;
        }
    }
    GetCompleteGUI()->SetConnections(connections);
}

bool CAudioPluginGUIFront::Open(void* parentView)
{
    // A null view is refused before anything is made, so no library is loaded for it.
    if (parentView == nullptr)
    {
        return false;
    }
    IPluginGUI* complete = MakeCompleteGUI();
    if (complete == nullptr)
    {
        // Without its editor half the software is incomplete: the editor's own last word.
        ShowErrorAlert("Could not load factory default skin. Please reinstall the software.", "Error");
        return false;
    }
    return complete->Open(parentView);
}

void CAudioPluginGUIFront::Close()
{
    if (IPluginGUI* complete = GetCompleteGUI())
    {
        complete->Close();
    }
}

void CAudioPluginGUIFront::Show(bool show)
{
    if (IPluginGUI* complete = GetCompleteGUI())
    {
        complete->Show(show);
    }
}

void CAudioPluginGUIFront::SetBounds(int left, int top, int right, int bottom)
{
    if (IPluginGUI* complete = GetCompleteGUI())
    {
        complete->SetBounds(left, top, right, bottom);
    }
}

void CAudioPluginGUIFront::Redraw()
{
    if (IPluginGUI* complete = GetCompleteGUI())
    {
        complete->Redraw();
    }
}

Core::C2DSize CAudioPluginGUIFront::GetSize() const
{
    const IPluginGUI* complete = GetCompleteGUI();
    // Until the object is made, the answers are an empty size, a null handle and full opacity
    // (1.0).
    return complete != nullptr ? complete->GetSize() : Core::C2DSize();
}

void* CAudioPluginGUIFront::GetSystemHandle() const
{
    const IPluginGUI* complete = GetCompleteGUI();
    return complete != nullptr ? complete->GetSystemHandle() : nullptr;
}

float CAudioPluginGUIFront::GetOpacity() const
{
    const IPluginGUI* complete = GetCompleteGUI();
    return complete != nullptr ? complete->GetOpacity() : 1.0f;
}

bool CAudioPluginGUIFront::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (const IPluginGUI* complete = GetCompleteGUI())
    {
        return complete->Serialize(stream);
    }
    {
        const Core::CAutoLock lock(m_lock);
        if (GetCompleteGUI() == nullptr)
        {
            // Serialize uses the same pattern as SetConnections. While no complete object exists,
            // the kept state is written and the answer is always true.
            WriteKeptState(stream);
            return true;
        }
    }
    return GetCompleteGUI()->Serialize(stream);
}

bool CAudioPluginGUIFront::DeSerialize(const Serialization::IReadDataStream& stream)
{
    if (IPluginGUI* complete = GetCompleteGUI())
    {
        return complete->DeSerialize(stream);
    }
    {
        const Core::CAutoLock lock(m_lock);
        if (GetCompleteGUI() == nullptr)
        {
            ReadKeptState(stream);
            return true;
        }
    }
    return GetCompleteGUI()->DeSerialize(stream);
}

void CAudioPluginGUIFront::WriteKeptState(Serialization::IWriteDataStream& stream) const
{
    // The skin choice comes first, then the window part; ReadKeptState reads in the same order.
    WriteSkinChoice(stream, m_useGlobalSkin, m_skinPath, m_dataFolder);
    m_savedState.WriteWindowPart(stream);
}

void CAudioPluginGUIFront::ReadKeptState(const Serialization::IReadDataStream& stream)
{
    ReadSkinChoice(stream, m_useGlobalSkin, m_skinPath, m_dataFolder, m_connections.GetDefaultSettings());
    m_savedState.ReadWindowPart(stream);
}

Core::CCharString CAudioPluginGUIFront::GetGlobalSkinPath() const
{
    // The default settings are passed as they are, null included.
    return GetGlobalSkinFile(m_connections.GetDefaultSettings());
}

} // namespace Zindel::Audio::Plugin
