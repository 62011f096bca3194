// How a container places one of its children: alignment, fixed position, relative size and flex.
// GUI thread only: read by the container while it lays out, changed there by skins through their models.
#pragma once

#include "core/events/IEventProvider.h"

namespace Zindel::Layout
{

class ILayoutOptions
{
public:
    virtual void SetVAlign(int align) = 0;
    virtual void SetHAlign(int align) = 0;
    // Relative to the container's top-left corner; setting a position replaces alignment on that axis.
    virtual void SetHPosition(int x) = 0;
    virtual void SetVPosition(int y) = 0;
    // Fractions of the container's size less its margins; negative turns them off.
    virtual void SetRelativeWidth(float fraction) = 0;
    virtual void SetRelativeHeight(float fraction) = 0;
    // Share of the container's free space along its axis; 0 takes none.
    virtual void SetFlex(float flex) = 0;
    virtual int GetVAlign() const = 0;
    virtual int GetHAlign() const = 0;
    virtual int GetHPosition() const = 0;
    virtual int GetVPosition() const = 0;
    virtual float GetRelativeWidth() const = 0;
    virtual float GetRelativeHeight() const = 0;
    virtual float GetFlex() const = 0;
    // Notified after any value changed.
    virtual Core::IEventProvider& GetChangedEvent() = 0;
    virtual ~ILayoutOptions() = default;
};

} // namespace Zindel::Layout
