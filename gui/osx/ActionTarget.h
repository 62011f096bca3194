// The run-time target object of native controls: it receives a control's action and runs a command.
#pragma once

#include "platform/objc/runtime.h"

namespace Zindel::Core
{
class ICommand;
} // namespace Zindel::Core

namespace Zindel::GUI::OSXGUIUtils
{

// The instance variable of the action target that holds its command (not owned).
constexpr const char* kActionTargetCommandVariable = "m_callbackMember";

// Prefix + "COSXActionTarget", a subclass of NSObject whose onAction: runs the command in its
// "m_callbackMember" when that is not null. Built and registered the first time.
Class GetActionTargetClass();
// A new target (one reference, the caller's) that runs the command; no init is sent. Nil when the
// instance cannot be made.
id CreateActionTarget(Core::ICommand* command);
// Points the target at another command, or at none with null; nothing for nil.
void SetActionTargetCommand(id target, Core::ICommand* command);

} // namespace Zindel::GUI::OSXGUIUtils

namespace Zindel::GUI::OSXGUIUtils
{

// Lets go of a control's target for good: the control (nil, or any object answering target) stops
// sending to it, it stops running its command, and the reference is released and cleared. A control that
// outlives its owner then clicks into nothing.
void ReleaseActionTarget(id& target, id control);

} // namespace Zindel::GUI::OSXGUIUtils
