// What the framework's classes share inside the library: the C++ state behind each object, the class
// handles, the checked state look-up, and strings and arrays made through Foundation's messages.
#pragma once

#include "platform/AppKit/NSGeometry.h"
#include "platform/CoreFoundation/CFBase.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

#include <string>
#include <vector>

namespace Zindel::Platform::AppKit
{

// The C++ state of an object of one of the framework's classes, held in its instance variable and
// deleted by the dealloc of the class that made it.
class CState
{
public:
    CState() = default;
    CState(const CState&) = delete;
    CState& operator=(const CState&) = delete;
    virtual ~CState() = default;
};

// The classes, made when the library loads.
struct SClasses
{
    Class responder = nullptr;
    Class view = nullptr;
    Class control = nullptr;
    Class button = nullptr;
    Class window = nullptr;
    Class panel = nullptr;
    Class screen = nullptr;
    Class cursor = nullptr;
    Class color = nullptr;
    Class alert = nullptr;
    Class event = nullptr;
};
const SClasses& Classes();

// The object's class is the class or one below it (no message: a wrong handle cannot answer falsely).
bool IsKindOf(id object, Class cls);

// The state of an object of the class (or a subclass); null for nil, another kind of object, or an
// object made without the class's alloc.
CState* GetStateOf(id object, Class cls);
template <class T>
T* GetState(id object, Class cls)
{
    return static_cast<T*>(GetStateOf(object, cls));
}

// Builds a class below the superclass whose instances get their state from make at alloc and lose it
// in dealloc (after the class's own dealloc ran, if it has one). A null make adds no state of its own.
using TStateMaker = CState* (*)();
Class MakeClass(const char* name, Class superclass, TStateMaker make);
void AddMethod(Class cls, const char* selector, IMP imp);
void AddClassMethod(Class cls, const char* selector, IMP imp);

// Sends dealloc to the superclass's implementation; the last step of every dealloc here.
void DeallocSuper(id self, Class cls);

inline SEL Sel(const char* name)
{
    return sel_registerName(name);
}

// Strings and arrays are Foundation's; nil when Foundation does not answer.
// A new NSString (one reference, the caller's) from UTF-8 text; "" for null.
id NewString(const char* text);
// The UTF-8 text of an NSString; "" for nil or a non-string.
std::string StringText(id string);
// A new NSArray (one reference, the caller's) holding the objects in order.
id NewArray(const std::vector<id>& objects);

// Replaces a retained reference: retains the new object, then releases the old one.
void Assign(id& slot, id object);

} // namespace Zindel::Platform::AppKit

namespace Zindel::Platform::AppKit
{

// Each builds its classes into the table, in this order, when the library loads.
void BuildViewClasses(SClasses& classes);
void BuildWindowClasses(SClasses& classes);
void BuildScreenClasses(SClasses& classes);
void BuildAlertClasses(SClasses& classes);

} // namespace Zindel::Platform::AppKit

namespace Zindel::Platform::AppKit
{

class CResponderState : public CState
{
public:
    // Not retained, as in Cocoa.
    id nextResponder = nullptr;
};

class CViewState : public CResponderState
{
public:
    NSRect frame{};
    // Not retained: the superview owns the view.
    id superview = nullptr;
    // Retained, back to front.
    std::vector<id> subviews;
    // Not retained: the window owns its views.
    id window = nullptr;
    bool hidden = false;
    CGFloat alpha = 1;
    // The marks since the last display; a display pass takes and clears them.
    std::vector<NSRect> dirtyRects;
    // What subviews last answered (retained), dropped when the subviews change.
    id subviewsArray = nullptr;
};

class CControlState : public CViewState
{
public:
    bool enabled = true;
};

inline CViewState* ViewState(id view)
{
    return GetState<CViewState>(view, Classes().view);
}

// Moves a whole view tree into the window (nil: out of any), sending the window hooks to each view
// whose window changes.
void MoveViewTreeToWindow(id view, id window);
// Inserts the view among the parent's subviews: in front of all (index -1) or at an index; the parent
// retains it and becomes its superview and next responder. The view must have no superview.
void InsertSubview(id parent, id view, long index);

// A view tree is leaving the window: a first responder inside it gives way to the window.
void ViewTreeLeavingWindow(id window, id view);

} // namespace Zindel::Platform::AppKit

namespace Zindel::Platform::AppKit
{

// The one screen object.
id MainScreen();
// The screen's frame.
NSRect ScreenFrame();

} // namespace Zindel::Platform::AppKit
