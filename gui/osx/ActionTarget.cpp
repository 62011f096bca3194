// The action target class of native controls and the creation of its instances.
#include "gui/osx/ActionTarget.h"
#include "gui/osx/CachedSelectors.h"
#include "gui/osx/ObjCClasses.h"

#include "core/events/ICommand.h"
#include "platform/objc/message.h"

namespace Zindel::GUI::OSXGUIUtils
{

namespace
{

// The class name handed to GetOrCreateClass, which builds the class through BuildActionTargetClass
// only when it is not registered yet.
constexpr const char* kActionTargetName = "COSXActionTarget";

// The command is read from the instance variable at every action, so SetActionTargetCommand takes
// effect on the next click, and a null command (as left by ReleaseActionTarget) makes the action
// do nothing.
void OnAction(id self, SEL, id)
{
    void* command = nullptr;
    object_getInstanceVariable(self, kActionTargetCommandVariable, &command);
    if (command != nullptr)
    {
        static_cast<Core::ICommand*>(command)->Execute();
    }
}

void BuildActionTargetClass(Class cls)
{
    // The variable is pointer-sized because it holds the command pointer itself, not a copy of the
    // command.
    class_addIvar(cls, kActionTargetCommandVariable, sizeof(void*), 3, "^{ICommand=^^?}");
    // Answers the shared action selector, the one that controls are given as their action.
    AddObjectArgMethod(cls, GetActionSelector(), ZindelIMP(&OnAction));
}

} // namespace

Class GetActionTargetClass()
{
    return GetOrCreateClass(kActionTargetName, nullptr, &BuildActionTargetClass);
}

id CreateActionTarget(Core::ICommand* command)
{
    const Class cls = GetActionTargetClass();
    // Without a class the target is nil, and SetActionTargetCommand below then leaves it alone.
    const id target = cls != nullptr ? class_createInstance(cls, 0) : nil;
    SetActionTargetCommand(target, command);
    return target;
}

void SetActionTargetCommand(id target, Core::ICommand* command)
{
    // Only instances of the action target class take a command; nil and any other object are left
    // untouched.
    if (CastToClass(target, GetActionTargetClass()) != nil)
    {
        object_setInstanceVariable(target, kActionTargetCommandVariable, command);
    }
}

} // namespace Zindel::GUI::OSXGUIUtils

namespace Zindel::GUI::OSXGUIUtils
{

void ReleaseActionTarget(id& target, id control)
{
    if (target == nil)
    {
        return;
    }
    // The control is detached only while this target is still its target, so a control already
    // pointed elsewhere keeps its own target.
    if (control != nil && ZindelSend<id>(control, sel_registerName("target")) == target)
    {
        ZindelSend<void>(control, sel_registerName("setTarget:"), (id)nil);
    }
    // Cleared before the release, so anything still holding the target runs no command.
    SetActionTargetCommand(target, nullptr);
    ZindelSend<void>(target, sel_registerName("release"));
    target = nil;
}

} // namespace Zindel::GUI::OSXGUIUtils
