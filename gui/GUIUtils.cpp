// The GUI utility front ends: the native utilities, reached through the toolkit object behind a handle
// when there is one.
#include "gui/GUIUtils.h"

#include "gui/CWidgetRoot.h"
#include "gui/CWindowRoot.h"
#include "gui/osx/OSXGUIUtils.h"

namespace Zindel::GUI::GUIUtils
{

// Forwards each service to OSXGUIUtils. For window opacity and re-parenting it first looks up the
// toolkit object behind a native handle and goes through that object, so its stored state and
// events stay in step, using the native call only when there is none. The message boxes ignore
// their owner.
unsigned int GetSystemColor(int kind)
{
    return OSXGUIUtils::GetSystemColor(kind);
}

Graphics::CColor GetSystemColorValue(int kind)
{
    const unsigned int packed = GetSystemColor(kind);
    // The low byte (RR) goes first, then GG, then BB, and each cast keeps only the low eight bits,
    // e.g. 0x00332211 gives 0x11, 0x22, 0x33.
    return Graphics::CColor(static_cast<unsigned char>(packed & 0xFFu),
                            static_cast<unsigned char>(packed >> 8),
                            static_cast<unsigned char>(packed >> 16));
}

void* GetSystemCursor(int kind)
{
    return OSXGUIUtils::CreateNativeCursor(kind);
}

void* GetNullCursor()
{
    return nullptr;
}

Core::C2DPoint GetMousePosition()
{
    return OSXGUIUtils::GetMouseScreenPosition();
}

void SetCurrentCursor(void* cursor)
{
    OSXGUIUtils::SetNativeCursor(cursor);
}

void* GetCurrentCursor()
{
    return OSXGUIUtils::GetCurrentNativeCursor();
}

void ShowErrorMessage(void* /*owner*/, const char* text, const char* title)
{
    OSXGUIUtils::ShowErrorMessage(text, title);
}

void ShowWarningMessage(void* /*owner*/, const char* text, const char* title)
{
    OSXGUIUtils::ShowWarningMessage(text, title);
}

void ShowInformationMessage(void* /*owner*/, const char* text, const char* title)
{
    OSXGUIUtils::ShowInfoMessage(text, title);
}

bool IsWindowOpaque(void* window)
{
    if (IWindow* const toolkitWindow = CWindowRoot::FromSystemHandle(window))
    {
        // A toolkit window without a native window reports itself transparent, so the answer here
        // is false.
        return !toolkitWindow->IsTransparent();
    }
    return OSXGUIUtils::IsWindowOpaque(window);
}

void SetWindowOpacity(void* window, float opacity)
{
    if (IWindow* const toolkitWindow = CWindowRoot::FromSystemHandle(window))
    {
        toolkitWindow->SetOpacity(opacity);
        return;
    }
    OSXGUIUtils::SetWindowAlpha(window, opacity);
}

void SetParent(void* view, void* parent)
{
    IWidget* const child = CWidgetRoot::FromSystemHandle(view);
    IWidget* const parentWidget = CWidgetRoot::FromSystemHandle(parent);
    // When only one of the two views has a toolkit widget, the native call is made and the toolkit
    // side is bypassed.
    if (child != nullptr && parentWidget != nullptr)
    {
        child->SetParentWidget(*parentWidget);
        return;
    }
    OSXGUIUtils::SetParentView(view, parent);
}

void ScreenToWidget(void* view, Core::C2DPoint& point)
{
    OSXGUIUtils::ScreenToView(view, point);
}

} // namespace Zindel::GUI::GUIUtils
