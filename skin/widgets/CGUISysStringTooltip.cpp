// The string tooltip: a native tooltip over a string viewer.
#include "skin/widgets/CGUISysStringTooltip.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUISysStringTooltip::CGUISysStringTooltip(Controls::IConstCaptureString& string, bool balloon)
    : TGUISysTooltip(string, balloon)
{
}

CGUISysStringTooltip::~CGUISysStringTooltip() = default;

} // namespace Zindel::DataModel::GUIWidgets
