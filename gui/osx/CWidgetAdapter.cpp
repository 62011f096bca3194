// The widget adapter of a native view made elsewhere: adoption, hand-back and the view's deallocation.
#include "gui/osx/CWidgetAdapter.h"

#include "core/system/CExitCommandList.h"
#include "gui/osx/AdoptedViews.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"
#include "platform/objc/message.h"

namespace Zindel::GUI
{

namespace
{

using OSXGUIUtils::CurrentThread;
constexpr const char* kClassName = "GUIWidgetAdapter";

} // namespace

IWidget* CWidgetAdapter::GetAdapterForView(void* view)
{
    if (view == nullptr)
    {
        return nullptr;
    }
    if (IWidget* widget = FromSystemHandle(view))
    {
        return widget;
    }
    // An adapter that adopted nothing would only wait in the exit list until the module goes.
    if (OSXGUIUtils::AsNSView(view) == nil)
    {
        return nullptr;
    }
    // The exit command list owns it from its construction on.
    return new CWidgetAdapter(view);
}

CWidgetAdapter::CWidgetAdapter(void* view)
{
    Adopt(view);
    SetLastFrameSize(GetSize());
    System::CExitCommandList::GetInstance().Add(this);
}

CWidgetAdapter::~CWidgetAdapter()
{
    HandBack();
    Unlist();
}

void CWidgetAdapter::HandBack()
{
    const id view = static_cast<id>(GetSystemHandle());
    if (view == nil)
    {
        return;
    }
    StopNativeTracking();
    if (const Class own = GetNativeSuperclass())
    {
        OSXGUIUtils::SetObjectClass(view, own);
    }
    OSXGUIUtils::CAdoptedViews::GetInstance().Remove(view);
    SetSystemHandle(nullptr);
}

void CWidgetAdapter::ReleaseObject()
{
    HandBack();
}

void CWidgetAdapter::SetOffscreenMode(int) {}

void CWidgetAdapter::OnNativeDealloc(INativeEvent& event)
{
    const id view = static_cast<id>(GetSystemHandle());
    if (const Class own = GetNativeSuperclass())
    {
        OSXGUIUtils::SetObjectClass(view, own);
    }
    OSXGUIUtils::CAdoptedViews::GetInstance().Remove(view);
    {
        // A listener of the view's end may delete the adapter itself; the view's own dealloc runs anyway.
        const CDestroyWatch watch(*this);
        CWidgetBase::OnNativeDealloc(event);
        if (watch.IsDestroyed())
        {
            return;
        }
    }
    Unlist();
    delete this;
}

void CWidgetAdapter::Execute()
{
    ReleaseObject();
}

void CWidgetAdapter::Adopt(void* handle)
{
    if (OSXGUIUtils::GetWidgetOfNativeView(handle) != nullptr)
    {
        return;
    }
    const id view = OSXGUIUtils::AsNSView(handle);
    if (view == nil)
    {
        return;
    }
    // Asked before the class changes: from then on the view answers with the flag itself.
    SetCanTakeFocus(ZindelSend<BOOL>(view, sel_registerName("canBecomeKeyView")) != NO);
    const Class adapterClass = GetOrCreateNativeClass(object_getClass(view), kClassName);
    if (adapterClass == nullptr)
    {
        return;
    }
    OSXGUIUtils::SetObjectClass(view, adapterClass);
    SetSystemHandle(view);
    AttachThreadInvoker(CurrentThread());
    StartNativeTracking();
    OSXGUIUtils::CAdoptedViews::GetInstance().Add(view, this);
}

void CWidgetAdapter::Unlist()
{
    System::CExitCommandList::GetInstance().Remove(this);
}

} // namespace Zindel::GUI
