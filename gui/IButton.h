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
    ~IButton() override = default;
};

} // namespace Zindel::GUI
