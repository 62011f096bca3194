// The parameter tooltip: a native tooltip over a parameter text viewer.
#include "skin/widgets/CGUISysParamTooltip.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUISysParamTooltip::CGUISysParamTooltip(Controls::IConstCaptureParam& param, bool balloon)
    : TGUISysTooltip(param, balloon)
{
}

CGUISysParamTooltip::~CGUISysParamTooltip() = default;

} // namespace Zindel::DataModel::GUIWidgets
