// The gui command's script of input steps.
#include "host/editor/CInputScript.h"
#include "host/editor/AppKitCalls.h"
#include "host/editor/CommandResult.h"
#include "host/editor/DialogControls.h"
#include "host/editor/EditorOutput.h"
#include "host/editor/input/CWindowInput.h"
#include "platform/AppKit/NSToolTip.h"

namespace Zindel::Host
{

namespace
{

// Steps each drag is posted in, passed to DragBy.
constexpr int kDragSteps = 10;

} // namespace

int CInputScript::CheckPoint(const SGuiStep& step, id window) const
{
    const NSSize size = ContentSize(window);
    const double x = step.numbers[0];
    const double y = step.numbers[1];
    // Points are in content coordinates: a 300 x 200 window takes x from 0 to below 300 and y from
    // 0 to below 200, so x = 300 is refused.
    if (x >= 0 && y >= 0 && x < size.width && y < size.height)
    {
        return kExitDone;
    }
    return Refuse(step.option + ": outside the window \"" + m_editor.TitleOf(window) + "\" (" +
                  SizeText(size) + ")");
}

void CInputScript::PostKey(id window, const SGuiStep& step, NSUInteger modifiers) const
{
    const SGuiKey* named = FindGuiKey(step.text);
    // Only the named key select-all is special: it first tries the focused control's selectAll:,
    // then selectText:, and falls back to posting the key with Command held.
    if (named != nullptr && std::string(named->name) == "select-all")
    {
        // What the Select All item of a menu bar does: the focused control's own action.
        const id responder = ZindelSend<id>(window, Sel("firstResponder"));
        for (const char* action : {"selectAll:", "selectText:"})
        {
            if (responder != nullptr &&
                ZindelSend<BOOL>(responder, Sel("respondsToSelector:"), Sel(action)) != NO)
            {
                ZindelSend<void>(responder, Sel(action), (id) nullptr);
                return;
            }
        }
        modifiers |= NSCommandKeyMask;
    }
    // An unnamed key sends the step's own text as its characters, with key code 0.
    const unsigned short code = named != nullptr ? named->code : 0;
    const char* characters = named != nullptr ? named->characters : step.text.c_str();
    CWindowInput(window).Key(code, characters, modifiers);
}

int CInputScript::RunStep(const SGuiStep& step, id dialog)
{
    // Steps go to the open dialog when there is one, else to the editor's window.
    const id window = dialog != nullptr ? dialog : m_editor.Window();
    const CWindowInput input(window);
    const std::vector<double>& n = step.numbers;
    // Key, Wait and Dialog steps carry no point, so only the other kinds are checked against the
    // window and place the pointer.
    const bool pointer =
        step.kind != EGuiStep::Key && step.kind != EGuiStep::Wait && step.kind != EGuiStep::Dialog;
    if (pointer)
    {
        if (const int code = CheckPoint(step, window); code != kExitDone)
        {
            return code;
        }
    }
    const NSUInteger modifiers = step.modifiers;
    using EButton = CWindowInput::EButton;
    // Held keys are pressed before the step and let go after it, as a keyboard does.
    if (modifiers != 0)
    {
        // The flags event carries the pointer's place only for steps with a point; the others send
        // the zero point.
        input.FlagsChanged(modifiers, pointer ? input.PointerAt(NSPoint{n[0], n[1]}) : NSPoint{});
    }
    switch (step.kind)
    {
    case EGuiStep::Click:
    case EGuiStep::DoubleClick:
    case EGuiStep::RightClick:
    {
        // Where the pointer is once, before a press that may resize the window.
        const NSPoint point = input.PointerAt(NSPoint{n[0], n[1]});
        const bool right = step.kind == EGuiStep::RightClick;
        const int clicks = step.kind == EGuiStep::DoubleClick ? 2 : 1;
        // A double click posts down and up twice, the second pair with click count 2.
        for (int click = 1; click <= clicks; ++click)
        {
            input.Post(right ? NSRightMouseDown : NSLeftMouseDown, point, modifiers, click);
            input.Post(right ? NSRightMouseUp : NSLeftMouseUp, point, modifiers, click);
        }
        break;
    }
    case EGuiStep::Drag:
    case EGuiStep::RightDrag:
        input.DragBy(NSPoint{n[0], n[1]}, NSPoint{n[2], n[3]}, kDragSteps,
                     step.kind == EGuiStep::RightDrag ? EButton::Right : EButton::Left, modifiers, 1);
        break;
    case EGuiStep::Wheel:
        // The pointer moves to the point first, then the wheel event is posted there with the same
        // modifiers.
        input.MoveTo(NSPoint{n[0], n[1]}, modifiers);
        input.Wheel(NSPoint{n[0], n[1]}, 0, n[2], modifiers);
        break;
    case EGuiStep::Move:
    {
        const NSPoint point = input.PointerAt(NSPoint{n[0], n[1]});
        input.Post(NSMouseMoved, point, modifiers);
        // The tooltip text comes back copied, so it is released once printed.
        const id text = ZindelAppKitCopyToolTipAtWindowPoint(window, point);
        PrintLine("tooltip", text != nullptr ? "\"" + Utf8(text) + "\"" : std::string("none"));
        if (text != nullptr)
        {
            CFRelease(text);
        }
        break;
    }
    case EGuiStep::Key:
        PostKey(window, step, modifiers);
        break;
    case EGuiStep::Wait:
        return m_loop.Wait(n[0]);
    case EGuiStep::Dialog:
        // A dialog step without an open dialog is refused rather than sent to the editor.
        if (dialog == nullptr)
        {
            return Refuse(step.option + ": no dialog is open");
        }
        return PressDialogControl(dialog, step, m_editor.TitleOf(dialog));
    }
    // A step that closed the window lets go of no keys, since there is no window left to post to.
    if (modifiers != 0 && IsOpen(window))
    {
        input.FlagsChanged(0, pointer ? input.PointerAt(NSPoint{n[0], n[1]}) : NSPoint{});
    }
    return kExitDone;
}

} // namespace Zindel::Host
