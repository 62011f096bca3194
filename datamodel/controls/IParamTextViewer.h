// The interface of a parameter's value as display text.
#pragma once

#include "datamodel/capture/TICaptureValue.h"
#include "datamodel/controls/ICaptureParam.h"

namespace Zindel::DataModel::Controls
{

// GetValue is the current display text (never null); the capture events relay the parameter's own.
class IParamTextViewer : public virtual TIConstCaptureValue<const char*>
{
public:
    ~IParamTextViewer() override = default;
    // The viewed object; not owned by the viewer.
    virtual IConstCaptureParam& GetParam() const = 0;
};

} // namespace Zindel::DataModel::Controls
