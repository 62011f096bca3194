// The tooltip with a fixed text of its own.
#include "gui/CTooltip.h"

namespace Zindel::GUI::Widgets
{

CTooltip::CTooltip(bool balloon)
    : THolder(static_cast<const char*>(nullptr)), CTooltipBase(GetHeld(), balloon)
{
}

void CTooltip::SetText(const char* text)
{
    GetHeld().SetValue(text);
}

} // namespace Zindel::GUI::Widgets
