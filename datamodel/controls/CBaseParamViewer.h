// The parameter viewer's common part: a position that follows a parameter object and its configuration.
#pragma once

#include "core/capture/CCapture.h"
#include "core/events/CEventProvider.h"
#include "core/events/IUpdate.h"
#include "core/events/TCommand.h"
#include "datamodel/controls/CParamViewerConfig.h"
#include "datamodel/controls/IParamViewer.h"

namespace Zindel::DataModel::Controls
{

// The configuration always describes the viewed parameter. The parameter is not owned: it must outlive
// the viewer or be replaced first. Used on one thread, where all events are notified.
class CBaseParamViewer : public virtual IParamViewer, public virtual Core::IUpdate, public CParamViewerConfig
{
public:
    explicit CBaseParamViewer(IConstCaptureParam& param);
    ~CBaseParamViewer() override;

    IConstCaptureParam& GetParam() const override;
    float GetPosition() const override;
    Core::IConstCapture& GetParamCapture() override;
    Core::IEventProvider& GetPositionChangedEvent() override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;
    // Recomputes the position from the parameter's value; notifies only when it moved.
    void Update() override;

protected:
    // Moves the listeners to another object, takes its description and updates the position.
    void ConnectParam(IConstCaptureParam& param);
    // Change the viewer's own capture state; true (after notifying) when it changed.
    bool BeginOwnCapture();
    bool EndOwnCapture();
    Core::CCapture& GetMirroredCapture();

private:
    void DisconnectParam();

    float m_position = 0.0f;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    bool m_captured = false;
    Core::CCapture m_paramCapture;
    IConstCaptureParam* m_param = nullptr;
    Core::CEventProvider m_positionChangedEvent;
    Core::TCommand<CBaseParamViewer> m_valueListener{*this, &CBaseParamViewer::Update};
    Core::TCommand<Core::CCapture> m_beginListener{m_paramCapture, &Core::CCapture::BeginCapture};
    Core::TCommand<Core::CCapture> m_endListener{m_paramCapture, &Core::CCapture::EndCapture};
    Core::TCommand<CBaseParamViewer> m_configListener{*this, &CBaseParamViewer::Update};
};

} // namespace Zindel::DataModel::Controls
