// A mouse event seen from another widget's coordinates.
#pragma once

#include "gui/IEvent.h"

namespace Zindel::GUI::Private
{

// Lives no longer than the event it wraps. Answers what that event answers, with the offset added to
// its position.
class CTranslatedMouseEvent : public IMouseEvent
{
public:
    explicit CTranslatedMouseEvent(const IMouseEvent& event) : m_event(event) {}
    CTranslatedMouseEvent(const CTranslatedMouseEvent&) = delete;
    CTranslatedMouseEvent& operator=(const CTranslatedMouseEvent&) = delete;

    INativeEvent& GetNativeEvent() const override { return m_event.GetNativeEvent(); }
    Core::C2DPoint GetPosition() const override;
    bool IsModifierDown(int modifier) const override { return m_event.IsModifierDown(modifier); }
    bool IsButtonDown(int button) const override { return m_event.IsButtonDown(button); }
    bool IsAnyButtonDown() const override { return m_event.IsAnyButtonDown(); }
    ~CTranslatedMouseEvent() override = default;

    // (0, 0) at first; the creator sets it.
    Core::C2DPoint offset;

private:
    const IMouseEvent& m_event;
};

} // namespace Zindel::GUI::Private
