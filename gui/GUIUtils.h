// Small platform services for the platform-independent code: system colours and cursors, the pointer,
// message boxes, window opacity, re-parenting of views and point conversion.
#pragma once

#include "core/geometry/C2DPoint.h"
#include "core/graphics/CColor.h"

namespace Zindel::GUI::GUIUtils
{

// The kinds of system colour.
constexpr int kSystemTextColor = 0;
constexpr int kSystemTextBackgroundColor = 2;

// Packed 0x00BBGGRR: kind 0 the system text colour, kinds 1 and 2 the text background colour, other
// kinds 0 (black).
unsigned int GetSystemColor(int kind);
// The same colour unpacked.
Graphics::CColor GetSystemColorValue(int kind);
// A retained system cursor of the kind (the arrow for kinds without a cursor of their own); the caller
// owns the reference, usually by handing it to a CCursor.
void* GetSystemCursor(int kind);
// There is no null cursor on this platform: null.
void* GetNullCursor();
// Screen coordinates, origin at the top-left of the main screen.
Core::C2DPoint GetMousePosition();
// Nothing for a handle that is not a cursor or is the current cursor already.
void SetCurrentCursor(void* cursor);
void* GetCurrentCursor();

// Modal message boxes; the owner is ignored (they are application-modal), a null text shows as empty.
void ShowErrorMessage(void* owner, const char* text, const char* title);
void ShowWarningMessage(void* owner, const char* text, const char* title);
void ShowInformationMessage(void* owner, const char* text, const char* title);

// A native window with a toolkit window goes through that window, so its state and events stay in step.
bool IsWindowOpaque(void* window);
void SetWindowOpacity(void* window, float opacity);
// Through the child's SetParentWidget when both views have toolkit widgets; else the native re-parenting,
// which keeps the view's position.
void SetParent(void* view, void* parent);
// From screen coordinates into the view's own, in place; nothing for a view outside a window.
void ScreenToWidget(void* view, Core::C2DPoint& point);

} // namespace Zindel::GUI::GUIUtils
