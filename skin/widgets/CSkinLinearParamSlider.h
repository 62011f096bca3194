// The image slider: a thumb that travels along a track image, edited like the knob and by track clicks.
#pragma once

#include "datamodel/controls/CParamControl.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CParamKnobKeyboardControl.h"
#include "skin/widgets/CParamKnobMouseControl.h"
#include "skin/widgets/CPushableWidgetState.h"
#include "skin/widgets/TGUISkinParamLinearMeterGraphics.h"

namespace Zindel::DataModel::GUIWidgets
{

// The light widget's own state picks the images: a slider has no pushed look.
class CSkinParamLinearSliderGraphics
    : public TGUISkinParamLinearMeterGraphics<GUI::IWidgetBase::EWidgetState, 4,
                                              GUI::IWidgetBase::EWidgetState>
{
public:
    CSkinParamLinearSliderGraphics(Controls::IParamViewer& viewer,
                                   Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state);

    GUI::IWidgetBase::EWidgetState GetImageIndex(GUI::IWidgetBase::EWidgetState state) const override
    {
        return state;
    }
};

// A press on the thumb, or with Option, is the knob's; a press elsewhere jumps to the pointer's place on
// the track inside the drag's gesture and drags on from there.
class CParamSliderMouseTarget : public CParamKnobMouseControl
{
public:
    CParamSliderMouseTarget(GUI::IMouseTarget* delegate, GUI::ILightWidget& widget,
                            CPushableWidgetState& state, Controls::IParamControl& control,
                            CSkinParamLinearSliderGraphics& graphics);

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;

private:
    CSkinParamLinearSliderGraphics& m_graphics;
};

// Vertical with a pixel range of 60 until the track gets a size: from then on the pixel range is the
// track's length between its margins (0 when the margins leave none), until an explicit one replaces it
// or the track is resized again. The parameter is not owned. GUI thread only.
class CSkinLinearParamSlider : public GUI::CLightWidget
{
public:
    explicit CSkinLinearParamSlider(Controls::ICaptureParam& param);
    CSkinLinearParamSlider(const CSkinLinearParamSlider&) = delete;
    CSkinLinearParamSlider& operator=(const CSkinLinearParamSlider&) = delete;
    ~CSkinLinearParamSlider() override;

    void SetPixelRange(int pixels);
    // The track's direction and the drags' together.
    void SetHorizontal(bool horizontal);
    virtual void UpdatePixelRange();

    CSkinParamLinearSliderGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    GUI::IMouseTarget& GetMouseTarget() override { return m_mouseControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_keyboardControl; }

    Controls::CParamControl& GetParamControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CParamSliderMouseTarget& GetMouseControl() { return m_mouseControl; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state{*this};
    CSkinParamLinearSliderGraphics m_graphics{m_control, GetState()};
    CParamSliderMouseTarget m_mouseControl{&CLightWidget::GetMouseTarget(), *this, m_state, m_control,
                                           m_graphics};
    CParamKnobKeyboardControl m_keyboardControl{&CLightWidget::GetKeyboardTarget(), *this, m_control};
    Core::TCommand<CSkinLinearParamSlider> m_pixelRangeCommand{*this,
                                                               &CSkinLinearParamSlider::UpdatePixelRange};
};

} // namespace Zindel::DataModel::GUIWidgets
