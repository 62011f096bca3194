// A mouse event made by a test: a point, and the left button held or not.
#pragma once

#include "support/NoNativeEvent.h"

#include "core/geometry/C2DPoint.h"
#include "gui/IEvent.h"

namespace ZindelTesting
{

// No modifier is ever down, and no button but the left one; both fields may change between deliveries.
class CMouseEventAt : public Zindel::GUI::IMouseEvent
{
public:
    explicit CMouseEventAt(const Zindel::Core::C2DPoint& at = Zindel::Core::C2DPoint(0, 0),
                           bool leftDown = false)
        : point(at), leftButtonDown(leftDown)
    {
    }
    Zindel::GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
    Zindel::Core::C2DPoint GetPosition() const override { return point; }
    bool IsModifierDown(int) const override { return false; }
    bool IsButtonDown(int button) const override
    {
        return leftButtonDown && button == Zindel::GUI::kLeftButton;
    }
    bool IsAnyButtonDown() const override { return leftButtonDown; }

    Zindel::Core::C2DPoint point;
    bool leftButtonDown;

private:
    mutable CNoNativeEvent m_native;
};

} // namespace ZindelTesting
