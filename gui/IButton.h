// A native push button that can be the default button of its window.
#pragma once

#include "gui/IObject.h"

namespace Zindel::GUI
{

class IButton : public virtual IWidget
{
public:
    // True makes the native button its window's default button (the one Return triggers); false removes it.
    virtual void SetDefault(bool isDefault) = 0;
    virtual void PerformClick() = 0;
    // Notified when the button itself is destroyed (not only its native view), while its events still work.
    virtual Core::IEventProvider& GetDestroyedEvent() = 0;
    ~IButton() override = default;
};

} // namespace Zindel::GUI
