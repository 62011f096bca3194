// The interface of a parameter's display text that typed text sets.
#pragma once

#include "datamodel/controls/IParamTextViewer.h"

namespace Zindel::DataModel::Controls
{

// SetValue reads a number from the typed text and sets it on the parameter; BeginCapture and EndCapture
// are the parameter's own.
class IParamTextControl : public virtual IParamTextViewer, public virtual TICaptureValue<const char*>
{
public:
    ~IParamTextControl() override = default;
    virtual ICaptureParam& GetControlledParam() const = 0;
};

} // namespace Zindel::DataModel::Controls
