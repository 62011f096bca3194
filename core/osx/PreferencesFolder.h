// The current user's preferences folder.
#pragma once

namespace Zindel::GUI::OSXGUIUtils
{

// Sets *path to a new[] text, which the caller frees with delete[]: the user's library folder with
// "Preferences" appended and no trailing "/". The library folder is "<HOME>/Library"; without a HOME
// (unset or empty) there is none and *path is null. A null out pointer does nothing.
void GetPreferencesFolder(char** path);

} // namespace Zindel::GUI::OSXGUIUtils
