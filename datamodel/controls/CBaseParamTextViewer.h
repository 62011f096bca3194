// The parameter text viewer's common part: the display text of a parameter's value, kept up to date.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/IUpdate.h"
#include "core/events/TCommand.h"
#include "core/string/CCharString.h"
#include "datamodel/controls/IParamTextViewer.h"
#include "datamodel/objects/CParamDataToText.h"

namespace Zindel::DataModel::Controls
{

// The text is made by a CParamDataToText over a copy of the parameter's description, with the content
// "{text_value} {unit}" (the description's own text of the value, a blank and the unit) and, for a
// "{value}" a skin may put in the content, the format "%.1f" ("%.0f" for kinds shown without
// decimals). The text is rebuilt on every change of the value, the description or the text settings,
// and the value-changed event is notified only when it differs. The parameter is not owned: it must
// outlive the viewer or be replaced first. Used on one thread.
class CBaseParamTextViewer : public virtual IParamTextViewer, public virtual Core::IUpdate
{
public:
    explicit CBaseParamTextViewer(IConstCaptureParam& param);
    CBaseParamTextViewer(const CBaseParamTextViewer&) = delete;
    CBaseParamTextViewer& operator=(const CBaseParamTextViewer&) = delete;
    ~CBaseParamTextViewer() override;

    Core::IEventProvider& GetValueChangedEvent() override;
    const char* GetValue() const override;
    IConstCaptureParam& GetParam() const override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    // The parameter's capture state.
    bool IsCaptured() const override;
    void Update() override;

    // The text settings (content, value format, suffix, significant digits), for skins to configure.
    Objects::CParamDataToText& GetTextMaker();

protected:
    // Moves the listeners to another object, copies its description and rebuilds the text.
    void ConnectParam(IConstCaptureParam& param);
    // Shows a text until the next Update; the value-changed event is the caller's to notify.
    void SetText(const char* text);
    void NotifyValueChanged();

private:
    void DisconnectParam();
    void OnParamInfoChanged();

    Objects::CParamDataToText m_textMaker;
    Core::CCharString m_text;
    IConstCaptureParam* m_param = nullptr;
    // The description the listener was connected to, which is where it must be disconnected from.
    const Objects::IConstParamInfo* m_info = nullptr;
    Core::CEventProvider m_valueChangedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    Core::TCommand<CBaseParamTextViewer> m_updateListener{*this, &CBaseParamTextViewer::Update};
    Core::TConstCommand<Core::INotify> m_beginRelay{m_beginCaptureEvent, &Core::INotify::Notify};
    Core::TConstCommand<Core::INotify> m_endRelay{m_endCaptureEvent, &Core::INotify::Notify};
    Core::TCommand<CBaseParamTextViewer> m_infoListener{*this, &CBaseParamTextViewer::OnParamInfoChanged};
};

} // namespace Zindel::DataModel::Controls
