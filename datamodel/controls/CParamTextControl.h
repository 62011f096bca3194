// The parameter text that text fields edit: the display text, set from typed text.
#pragma once

#include "core/events/TIConnect.h"
#include "datamodel/controls/CBaseParamTextViewer.h"
#include "datamodel/controls/IParamTextControl.h"

namespace Zindel::DataModel::Controls
{

// Reads the number that starts typed text, scaled by a unit prefix written after it, as SetValue below
// describes, for a parameter in `unit` (null or empty for none); false when the text does not start with
// a number.
bool ReadTypedNumber(const char* text, const char* unit, double& value);

// The controlled object is the viewed one, not owned. The control has no gesture of its own: the
// capture operations are the parameter's.
class CParamTextControl : public CBaseParamTextViewer,
                          public virtual IParamTextControl,
                          public virtual Core::TIConnect<ICaptureParam>
{
public:
    explicit CParamTextControl(ICaptureParam& param);
    ~CParamTextControl() override = default;

    // Reads the number that starts the text ("C" locale, leading blanks skipped, decimal or exponent
    // form), scaled by a unit prefix written after it (k M G T, m µ n) when only blanks or the
    // parameter's unit follow the prefix, so "1.5 kHz" on a parameter in Hz reads as 1500. The number
    // is limited to the description's range and set on the parameter. A text that does not start with
    // such a number ("abc", "", "nan", "inf") changes nothing. In every case the typed text is shown
    // and notified, then the formatted value replaces it (notified again when it differs).
    void SetValue(const char* text) override;
    void BeginCapture() override;
    void EndCapture() override;
    ICaptureParam& GetControlledParam() const override;
    // Controls and views another object; null is ignored.
    void Connect(ICaptureParam* param) override;

private:
    ICaptureParam* m_controlled;
};

} // namespace Zindel::DataModel::Controls
