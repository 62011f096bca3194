// The read-only parameter viewer that displays connect to a parameter object.
#pragma once

#include "core/events/TIConnect.h"
#include "datamodel/controls/CBaseParamViewer.h"

namespace Zindel::DataModel::Controls
{

class CParamViewer : public CBaseParamViewer, public virtual Core::TIConnect<IConstCaptureParam>
{
public:
    explicit CParamViewer(IConstCaptureParam& param);
    ~CParamViewer() override = default;

    // Views another object, takes its description and updates the position; null is ignored.
    void Connect(IConstCaptureParam* param) override;
};

} // namespace Zindel::DataModel::Controls
