// The joystick's drawer: a cursor image placed by an x and a y parameter inside margins.
#pragma once

#include "core/capture/TIValue.h"
#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "datamodel/controls/IParamViewer.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CImageCatalog.h"
#include "graphics/PushableWidgetState.h"

namespace Zindel::DataModel::GUIWidgets
{

// The cursor's centre travels over the area inset by the margins, x to the right and y upwards with the
// values; margins larger than half the area leave it no travel (it rests at the margin) rather than
// reversing it. The cursor shows the catalog entry of the current pushable state and is the only part that
// takes the mouse. The viewers and the state are not owned and must outlive the drawer. GUI thread only.
class CImageJoystickGraphics : public Graphics::C2DGraphicsBase
{
public:
    CImageJoystickGraphics(Core::TIConstValue<PushableWidget::EStateValue>& state, Controls::IParamViewer& x,
                           Controls::IParamViewer& y);
    CImageJoystickGraphics(const CImageJoystickGraphics&) = delete;
    CImageJoystickGraphics& operator=(const CImageJoystickGraphics&) = delete;
    ~CImageJoystickGraphics() override;

    // The part of the cursor inside the region, at the place the current values give it.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    // The cursor's image (through its mask, threshold 0.2) at the place the current values give it.
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() const override { return true; }

    int GetMarginX() const { return m_marginX; }
    int GetMarginY() const { return m_marginY; }
    // A change notifies the margins-changed event and redraws the whole area.
    void SetMarginX(int margin);
    void SetMarginY(int margin);
    Core::IEventProvider& GetMarginsChangedEvent() { return m_marginsChangedEvent; }

    void SetImage(int state, const Graphics::ISharedImage& image, const Graphics::IBitmap* mask);
    void SetAlphaImage(int state, const Graphics::ISharedImage& image, const Graphics::IBitmap* mask,
                       unsigned char alpha);
    Graphics::CDynamicImageCatalog& GetCatalog() { return m_catalog; }

    // Where the cursor image's top-left corner goes for the current size, margins and values.
    Core::C2DPoint GetCursorPosition() const;

private:
    void OnPositionChanged();
    void OnStateChanged() { RequestRedraw(); }
    void ChangeMargin(int& margin, int value);

    // Where the cursor was last placed, so that a move repaints the place it leaves.
    Core::C2DPoint m_cursorPosition;
    // The point of the cursor image that marks the value; -1 stands for half the normal image's extent.
    Core::C2DPoint m_cursorCenter{-1, -1};
    Graphics::CDynamicImageCatalog m_catalog{PushableWidget::kStateCount};
    Core::TIConstValue<PushableWidget::EStateValue>& m_state;
    Controls::IParamViewer& m_x;
    Controls::IParamViewer& m_y;
    int m_marginX = 0;
    int m_marginY = 0;
    Core::TCommand<CImageJoystickGraphics> m_positionCommand{*this,
                                                             &CImageJoystickGraphics::OnPositionChanged};
    Core::TCommand<CImageJoystickGraphics> m_stateCommand{*this, &CImageJoystickGraphics::OnStateChanged};
    Core::CEventProvider m_marginsChangedEvent;
};

} // namespace Zindel::DataModel::GUIWidgets
