// The read-only parameter text that text widgets and tooltips connect to a parameter object.
#include "datamodel/controls/CParamTextViewer.h"

namespace Zindel::DataModel::Controls
{

CParamTextViewer::CParamTextViewer(IConstCaptureParam& param) : CBaseParamTextViewer(param) {}

void CParamTextViewer::Connect(IConstCaptureParam* param)
{
    if (param != nullptr)
    {
        ConnectParam(*param);
    }
}

} // namespace Zindel::DataModel::Controls
