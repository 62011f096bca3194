// The report of a skin parse: the logged messages shown in one alert whose style follows the worst of them.
#pragma once

namespace Zindel::CoreUtilities
{
class CMemMessageLog;
}
namespace Zindel::GUI
{
class IWidget;
}

namespace Zindel::SkinEngine
{

// Errors give an error alert listing the errors (and the milder messages the flags allow); else warnings,
// when shown, give a warning alert; else "Skin parsing successful" is logged as information and, when
// information is shown, an information alert lists every information. The owner may be null.
void ShowParseReport(CoreUtilities::CMemMessageLog& log, GUI::IWidget* owner, bool showWarnings,
                     bool showInfo);

} // namespace Zindel::SkinEngine
