// The preferences folder found from the HOME environment variable.
#include "core/osx/PreferencesFolder.h"

#include "core/paths/CFilePath.h"

#include <cstdlib>

namespace Zindel::GUI::OSXGUIUtils
{

void GetPreferencesFolder(char** path)
{
    if (!path)
    {
        return;
    }
    *path = nullptr;
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0')
    {
        return;
    }
    System::CFilePath folder(home);
    folder.Append("Library");
    folder.Append("Preferences");
    *path = folder.Detach();
}

} // namespace Zindel::GUI::OSXGUIUtils
