// The menu-item target class, through which a chosen menu item reaches its menu's owner as an index.
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"
#include "platform/AppKit/NSGeometry.h"
#include "platform/objc/message.h"

namespace Zindel::GUI::OSXGUIUtils
{

namespace
{

constexpr const char* kCallbackVariable = "m_callbackMember";
constexpr const char* kMenuVariable = "m_hMenuMember";

// object_getInstanceVariable copies the pointer stored in the named ivar; when nothing is copied
// the null start value is answered.
void* GetVariable(id object, const char* name)
{
    void* value = nullptr;
    object_getInstanceVariable(object, name, &value);
    return value;
}

// Action method of every menu item aimed at this target: it finds the sender's position in the
// stored menu and hands that index to the stored command.
void MenuItemSelected(id self, SEL, id sender)
{
    const id menu = static_cast<id>(GetVariable(self, kMenuVariable));
    auto* command = static_cast<Core::TIArgCommand<int>*>(GetVariable(self, kCallbackVariable));
    // Both ivars are null after ClearMenuItemTarget, so an action arriving later does nothing.
    if (menu == nil || command == nullptr)
    {
        return;
    }
    // indexOfItem: answers -1 for an item that is not in the menu, and such an index runs no
    // command.
    const NSInteger index = ZindelSend<NSInteger>(menu, sel_registerName("indexOfItem:"), sender);
    if (index >= 0)
    {
        command->Execute(static_cast<int>(index));
    }
}

void BuildMenuItemTargetClass(Class cls)
{
    // The alignment argument is a base-2 logarithm, so 3 means 8-byte alignment for each
    // pointer-sized ivar; ivars can be added only while the class is being built.
    class_addIvar(cls, kCallbackVariable, sizeof(void*), 3, "^{TIArgCommand<int>=^^?}");
    class_addIvar(cls, kMenuVariable, sizeof(void*), 3, "@");
    AddObjectArgMethod(cls, sel_registerName("menuItemSelected:"), ZindelIMP(&MenuItemSelected));
}

id AsMenuItemTarget(void* object)
{
    return CastToClass(static_cast<id>(object), GetMenuItemTargetClass());
}

} // namespace

Class GetMenuItemTargetClass()
{
    return GetOrCreateClass("CPopupMenu_CMenuItemTarget", nullptr, &BuildMenuItemTargetClass);
}

id CreateMenuItemTarget(Core::TIArgCommand<int>* command, void* menu)
{
    const Class cls = GetMenuItemTargetClass();
    // A null class yields a nil target, and the ivars are set only on a real instance.
    const id target = cls != nullptr ? class_createInstance(cls, 0) : nil;
    if (target != nil)
    {
        object_setInstanceVariable(target, kCallbackVariable, command);
        object_setInstanceVariable(target, kMenuVariable, menu);
    }
    return target;
}

void SetMenuOfTarget(void* target, void* menu)
{
    // Only a handle that the cast turns into a non-nil target is changed; anything else is
    // ignored.
    if (const id object = AsMenuItemTarget(target))
    {
        object_setInstanceVariable(object, kMenuVariable, menu);
    }
}

void ClearMenuItemTarget(void* target)
{
    if (const id object = AsMenuItemTarget(target))
    {
        object_setInstanceVariable(object, kCallbackVariable, nullptr);
        object_setInstanceVariable(object, kMenuVariable, nullptr);
    }
}

} // namespace Zindel::GUI::OSXGUIUtils
