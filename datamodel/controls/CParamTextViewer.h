// The read-only parameter text that text widgets and tooltips connect to a parameter object.
#pragma once

#include "core/events/TIConnect.h"
#include "datamodel/controls/CBaseParamTextViewer.h"

namespace Zindel::DataModel::Controls
{

class CParamTextViewer : public CBaseParamTextViewer, public virtual Core::TIConnect<IConstCaptureParam>
{
public:
    explicit CParamTextViewer(IConstCaptureParam& param);
    ~CParamTextViewer() override = default;

    // Views another object and rebuilds the text; null is ignored.
    void Connect(IConstCaptureParam* param) override;
};

} // namespace Zindel::DataModel::Controls
