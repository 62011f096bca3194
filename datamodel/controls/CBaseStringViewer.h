// The string viewer's common part: a string object's text and description, presented as its own.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/objects/IConstStringInfo.h"

namespace Zindel::DataModel::Controls
{

using IConstCaptureString = TIConstCaptureObject<const char*, Objects::IConstStringInfo>;
using ICaptureString = TICaptureObject<const char*, Objects::IConstStringInfo>;

// Relays the viewed object's value changes to its own listeners. The capture state is the viewer's
// own (a plain viewer is never captured). The object is not owned: it must outlive the viewer or be
// replaced first. Used on one thread.
class CBaseStringViewer : public virtual IConstCaptureString
{
public:
    explicit CBaseStringViewer(IConstCaptureString& object);
    CBaseStringViewer(const CBaseStringViewer&) = delete;
    CBaseStringViewer& operator=(const CBaseStringViewer&) = delete;
    ~CBaseStringViewer() override;

    Core::IEventProvider& GetValueChangedEvent() override;
    const char* GetValue() const override;
    const Objects::IConstStringInfo& GetInfo() const override;
    const Objects::IConstStringInfo& GetConstInfo() const override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;

protected:
    // Views another object; notifies the value-changed event when its text differs from the old one
    // (a null text counts as "").
    void SetViewedObject(IConstCaptureString& object);

    bool m_captured = false;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;

private:
    Core::CEventProvider m_valueChangedEvent;
    IConstCaptureString* m_viewed;
    Core::TConstCommand<Core::INotify> m_listener{m_valueChangedEvent, &Core::INotify::Notify};
};

} // namespace Zindel::DataModel::Controls
