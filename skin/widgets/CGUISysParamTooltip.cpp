// The parameter tooltip: a native tooltip over a parameter text viewer.
#include "skin/widgets/CGUISysParamTooltip.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUISysParamTooltip::CGUISysParamTooltip(Controls::IConstCaptureParam& param, bool balloon)
    : Core::TRefHolder<Controls::CParamTextViewer, 0>(param), CTooltipBase(GetHeld(), balloon)
{
}

CGUISysParamTooltip::~CGUISysParamTooltip() = default;

} // namespace Zindel::DataModel::GUIWidgets
