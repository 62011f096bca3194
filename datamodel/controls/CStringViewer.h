// The read-only string viewer that text widgets and tooltips connect to a string object.
#pragma once

#include "core/events/TIConnect.h"
#include "datamodel/controls/CBaseStringViewer.h"

namespace Zindel::DataModel::Controls
{

class CStringViewer : public CBaseStringViewer, public virtual Core::TIConnect<IConstCaptureString>
{
public:
    explicit CStringViewer(IConstCaptureString& object);
    ~CStringViewer() override = default;

    // Views another object (notifying only a different text); null is ignored.
    void Connect(IConstCaptureString* object) override;
};

} // namespace Zindel::DataModel::Controls
