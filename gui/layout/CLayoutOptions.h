// The placement options a container keeps for each child, notifying their changes.
// GUI thread only: read by the container while it lays out, changed there by skins through their models.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/geometry/Align.h"
#include "core/geometry/C2DPoint.h"
#include "gui/layout/ILayoutOptions.h"

namespace Zindel::Layout
{

class CLayoutOptions : public virtual ILayoutOptions
{
public:
    CLayoutOptions() = default;
    // Copies carry the values only: each object keeps its own listeners.
    CLayoutOptions(const CLayoutOptions& other);
    CLayoutOptions& operator=(const CLayoutOptions& other);
    ~CLayoutOptions() override = default;

    // The values of any options; the position-set flags come along only from a CLayoutOptions, since
    // the interface cannot tell them.
    void CopyValuesFrom(const ILayoutOptions& other);

    void SetVAlign(int align) override;
    void SetHAlign(int align) override;
    void SetHPosition(int x) override;
    void SetVPosition(int y) override;
    void SetRelativeWidth(float fraction) override;
    void SetRelativeHeight(float fraction) override;
    void SetFlex(float flex) override;
    int GetVAlign() const override { return m_vAlign; }
    int GetHAlign() const override { return m_hAlign; }
    int GetHPosition() const override { return m_position.x; }
    int GetVPosition() const override { return m_position.y; }
    float GetRelativeWidth() const override { return m_relativeWidth; }
    float GetRelativeHeight() const override { return m_relativeHeight; }
    float GetFlex() const override { return m_flex; }
    Core::IEventProvider& GetChangedEvent() override { return m_changed; }

    // Once set, a position stays set.
    bool IsHPositionSet() const { return m_hPositionSet; }
    bool IsVPositionSet() const { return m_vPositionSet; }

private:
    void StoreFloat(float& field, float value);

    int m_hAlign = Core::Align::kHCenter;
    int m_vAlign = Core::Align::kVCenter;
    Core::C2DPoint m_position;
    bool m_hPositionSet = false;
    bool m_vPositionSet = false;
    float m_relativeWidth = -1.0f;
    float m_relativeHeight = -1.0f;
    float m_flex = 0.0f;
    Core::CEventProvider m_changed;
};

} // namespace Zindel::Layout
