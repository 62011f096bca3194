// The parameter text control: a parameter's value as text, edited like a knob.
#pragma once

#include "datamodel/controls/CParamControl.h"
#include "datamodel/controls/CParamTextViewer.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CParamKnobKeyboardControl.h"
#include "skin/widgets/CParamKnobMouseControl.h"
#include "skin/widgets/CPushableWidgetState.h"
#include "skin/widgets/CTextControlGraphics.h"

namespace Zindel::DataModel::GUIWidgets
{

// Drags, the wheel, keys, resets and the edit window are the knob's, with a pixel range of 60 and
// vertical drags until told otherwise. The text starts in the system's text colour on its text background
// (painted only when not transparent) and takes the state colours from the first change of state on. The
// parameter is not owned: it must outlive the control or be replaced through Connect first. GUI thread only.
class CGUIParamTextControl : public GUI::CLightWidget
{
public:
    CGUIParamTextControl(Controls::ICaptureParam& param, bool transparent);
    CGUIParamTextControl(const CGUIParamTextControl&) = delete;
    CGUIParamTextControl& operator=(const CGUIParamTextControl&) = delete;
    ~CGUIParamTextControl() override;

    // The pixels of a drag over the whole range, and the base of continuous key and wheel steps.
    void SetPixelRange(int pixels);
    void SetHorizontal(bool horizontal);

    CTextControlGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    GUI::IMouseTarget& GetMouseTarget() override { return m_mouseControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_keyboardControl; }

    Controls::CParamControl& GetParamControl() { return m_control; }
    Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CParamKnobMouseControl& GetMouseControl() { return m_mouseControl; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

private:
    Controls::CParamControl m_control;
    Controls::CParamTextViewer m_textViewer;
    CPushableWidgetState m_state{*this};
    CTextControlGraphics m_graphics{m_textViewer, m_state};
    CParamKnobMouseControl m_mouseControl{&CLightWidget::GetMouseTarget(), *this, m_state, m_control};
    CParamKnobKeyboardControl m_keyboardControl{&CLightWidget::GetKeyboardTarget(), *this, m_control};
};

} // namespace Zindel::DataModel::GUIWidgets
