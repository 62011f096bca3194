// The mouse handling of the mouse-coordinates pad: the pointer's place written into an x and a y parameter.
#pragma once

#include "core/graphics/I2DSize.h"
#include "datamodel/controls/IParamControl.h"
#include "gui/CInputTargets.h"

namespace Zindel::DataModel::GUIWidgets
{

// While the pointer moves over the area, the left column is x = 0 and the right one x = 1, the bottom row
// y = 0 and the top one y = 1; an axis of a single pixel is never written, nor is a point outside the area.
// The writes open no gesture. Every other event is only passed on. The size source and the controls are
// not owned and must outlive the mouse control. GUI thread only.
class CMouseCoordinatesMouseControl : public GUI::CMouseTarget
{
public:
    CMouseCoordinatesMouseControl(GUI::IMouseTarget* delegate, Graphics::IConst2DSize& size,
                                  Controls::IParamControl& x, Controls::IParamControl& y);
    CMouseCoordinatesMouseControl(const CMouseCoordinatesMouseControl&) = delete;
    CMouseCoordinatesMouseControl& operator=(const CMouseCoordinatesMouseControl&) = delete;
    ~CMouseCoordinatesMouseControl() override;

    void OnMouseMove(const GUI::IMouseEvent& event) override;

protected:
    Graphics::IConst2DSize& GetSizeSource() const { return m_size; }
    Controls::IParamControl& GetXControl() const { return m_x; }
    Controls::IParamControl& GetYControl() const { return m_y; }

private:
    Graphics::IConst2DSize& m_size;
    Controls::IParamControl& m_x;
    Controls::IParamControl& m_y;
};

} // namespace Zindel::DataModel::GUIWidgets
