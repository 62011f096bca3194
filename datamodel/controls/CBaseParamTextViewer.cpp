// The parameter text viewer's common part: the display text of a parameter's value, kept up to date.
#include "datamodel/controls/CBaseParamTextViewer.h"

namespace Zindel::DataModel::Controls
{

namespace
{

// Boolean, integer and two-state kinds hold whole numbers and take "%.0f", so 2.0 shows as "2";
// every other kind gets one decimal.
bool IsShownWithoutDecimals(int kind)
{
    return kind == Objects::ParamKind::kBoolean || kind == Objects::ParamKind::kInteger ||
           kind == Objects::ParamKind::kTwoState;
}

} // namespace

// The kind's format is the text maker's own, for a "{value}" in the content: it stays through later
// connections, and the description's own text of the value never takes it.
CBaseParamTextViewer::CBaseParamTextViewer(IConstCaptureParam& param)
    : m_textMaker(IsShownWithoutDecimals(param.GetConstInfo().GetKind()) ? "%.0f" : "%.1f", false,
                  "{text_value} {unit}")
{
    // The maker's listener is connected only after ConnectParam, so a change that SetParamInfo
    // announces during construction runs no extra Update.
    ConnectParam(param);
    m_textMaker.GetChangedEvent().Connect(m_updateListener);
}

CBaseParamTextViewer::~CBaseParamTextViewer()
{
    // Detached in the reverse order of construction: first the maker, then the parameter, its two
    // capture relays and the description listener.
    m_textMaker.GetChangedEvent().Disconnect(m_updateListener);
    DisconnectParam();
}

Core::IEventProvider& CBaseParamTextViewer::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

const char* CBaseParamTextViewer::GetValue() const
{
    return m_text.GetCString();
}

IConstCaptureParam& CBaseParamTextViewer::GetParam() const
{
    return *m_param;
}

Core::IEventProvider& CBaseParamTextViewer::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CBaseParamTextViewer::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CBaseParamTextViewer::IsCaptured() const
{
    return m_param->IsCaptured();
}

void CBaseParamTextViewer::Update()
{
    char* made = nullptr;
    // ToText writes the made text through made, and Attach then gives it to a local string that is
    // compared with the shown one.
    m_textMaker.ToText(&made, m_param->GetValue());
    Core::CCharString text;
    text.Attach(made);
    // Only a different text notifies: a value or description change that renders the same text
    // stays silent.
    if (text == m_text)
    {
        return;
    }
    m_text = text;
    m_valueChangedEvent.Notify();
}

Objects::CParamDataToText& CBaseParamTextViewer::GetTextMaker()
{
    return m_textMaker;
}

void CBaseParamTextViewer::ConnectParam(IConstCaptureParam& param)
{
    DisconnectParam();
    m_param = &param;
    m_param->GetValueChangedEvent().Connect(m_updateListener);
    // The relays forward the parameter's begin and end straight to the viewer's own events,
    // unfiltered, so they follow the parameter one for one.
    m_param->GetBeginCaptureEvent().Connect(m_beginRelay);
    m_param->GetEndCaptureEvent().Connect(m_endRelay);
    m_info = &m_param->GetConstInfo();
    m_info->GetChangedEvent().Connect(m_infoListener);
    // The maker takes the description before Update, so the first text already uses the new
    // parameter's description.
    m_textMaker.SetParamInfo(*m_info);
    Update();
}

void CBaseParamTextViewer::SetText(const char* text)
{
    m_text.Assign(text, true);
}

void CBaseParamTextViewer::NotifyValueChanged()
{
    m_valueChangedEvent.Notify();
}

void CBaseParamTextViewer::DisconnectParam()
{
    // Null only on the first ConnectParam, from the constructor; after that m_param and m_info
    // always name the last connected pair.
    if (m_param == nullptr)
    {
        return;
    }
    m_param->GetValueChangedEvent().Disconnect(m_updateListener);
    m_param->GetBeginCaptureEvent().Disconnect(m_beginRelay);
    m_param->GetEndCaptureEvent().Disconnect(m_endRelay);
    m_info->GetChangedEvent().Disconnect(m_infoListener);
}

void CBaseParamTextViewer::OnParamInfoChanged()
{
    // The maker takes the changed description again before rebuilding; the format chosen in the
    // constructor stays even if the kind changes.
    m_textMaker.SetParamInfo(*m_info);
    Update();
}

} // namespace Zindel::DataModel::Controls
