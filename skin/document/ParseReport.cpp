// The parse report: one alert over the message log of a skin parse.
#include "skin/document/ParseReport.h"

#include "core/log/CMemMessageLog.h"
#include "gui/GUIUtils.h"
#include "gui/IObject.h"

#include <string>

namespace Zindel::SkinEngine
{

namespace
{

// The type codes of the log's messages: ShowParseReport counts kError and kWarning through
// GetMessageCount, and every loop here filters on a message's type field by these values.
constexpr int kError = 0;
constexpr int kWarning = 1;
constexpr int kInfo = 2;

void AppendItem(std::string& text, const char* prefix, const Core::CCharString& message)
{
    // Each item goes on a new line below the heading, so a heading with no matching messages
    // stands alone in the alert.
    text += "\n- ";
    text += prefix;
    text += message.GetCString();
}

// Appends every message of the types the three flags select, each with its prefix.
void AppendMessages(std::string& text, const CoreUtilities::CMemMessageLog& log, bool errors, bool warnings,
                    bool infos)
{
    for (const CoreUtilities::CMemMessageLog::CMessage& message : log.GetMessages())
    {
        // A type value other than the three matches no branch and is left out; items keep the
        // order the log returns them in.
        if (message.type == kError && errors)
        {
            AppendItem(text, "error: ", message.text);
        }
        else if (message.type == kWarning && warnings)
        {
            AppendItem(text, "warning: ", message.text);
        }
        else if (message.type == kInfo && infos)
        {
            AppendItem(text, "info: ", message.text);
        }
    }
}

} // namespace

void ShowParseReport(CoreUtilities::CMemMessageLog& log, GUI::IWidget* owner, bool showWarnings,
                     bool showInfo)
{
    void* const handle = owner != nullptr ? owner->GetSystemHandle() : nullptr;
    // Errors come first: warnings and information join the error alert only as the two flags
    // allow, and the return means no success message is logged.
    if (log.GetMessageCount(kError) > 0)
    {
        std::string text = "There were errors while parsing the skin:";
        AppendMessages(text, log, true, showWarnings, showInfo);
        GUI::GUIUtils::ShowErrorMessage(handle, text.c_str(), "Skin Parsing Error");
        return;
    }
    // With showWarnings false, warnings alone fall through to the success path below.
    if (log.GetMessageCount(kWarning) > 0 && showWarnings)
    {
        std::string text = "There were warnings while parsing the skin:";
        AppendMessages(text, log, false, true, showInfo);
        GUI::GUIUtils::ShowWarningMessage(handle, text.c_str(), "Skin Parsing Warning");
        return;
    }
    // Logged whenever neither alert was shown, whether or not showInfo is set.
    log.LogMessage(kInfo, "Skin parsing successful", 0);
    if (!showInfo)
    {
        return;
    }
    std::string text = "Information logged during skin parsing:";
    for (const CoreUtilities::CMemMessageLog::CMessage& message : log.GetMessages())
    {
        if (message.type == kInfo)
        {
            // No prefix, since only information items are listed here.
            AppendItem(text, "", message.text);
        }
    }
    GUI::GUIUtils::ShowInformationMessage(handle, text.c_str(), "Skin Parsing Info");
}

} // namespace Zindel::SkinEngine
