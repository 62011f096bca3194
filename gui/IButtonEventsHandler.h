// What a check box's owner does when the user clicks it.
#pragma once

namespace Zindel::GUI
{

class IButtonEventsHandler
{
public:
    // The native control already shows the new state.
    virtual void OnClick() = 0;
    virtual ~IButtonEventsHandler() = default;
};

} // namespace Zindel::GUI
