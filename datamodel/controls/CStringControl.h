// The string control that text fields edit: a string viewer that also writes the text in a gesture.
#pragma once

#include "core/events/TIConnect.h"
#include "datamodel/controls/CBaseStringViewer.h"

namespace Zindel::DataModel::Controls
{

// The written object is the viewed one, not owned. A gesture the control opened is closed on its object
// before the control moves to another object or goes, so the object is never left in a gesture nobody
// will end.
class CStringControl : public CBaseStringViewer,
                       public virtual ICaptureString,
                       public virtual Core::TIConnect<ICaptureString>
{
public:
    explicit CStringControl(ICaptureString& object);
    ~CStringControl() override;

    // Written through the object, whose change reaches the control's listeners through the viewer.
    void SetValue(const char* text) override;
    // Notify the control's capture events, then open or close the gesture on the object; each does
    // nothing when the control is already in that state.
    void BeginCapture() override;
    void EndCapture() override;
    // Ends an open gesture (on the old object), then writes and views the new one; null is ignored.
    void Connect(ICaptureString* object) override;

private:
    ICaptureString* m_written;
};

} // namespace Zindel::DataModel::Controls
