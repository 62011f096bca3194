// The preferences folder found through Foundation's search for the user's library folder.
#include "core/osx/PreferencesFolder.h"

#include "core/osx/CAutoreleaseScope.h"
#include "core/paths/CFilePath.h"
#include "platform/Foundation/Foundation.h"

namespace Zindel::GUI::OSXGUIUtils
{

void GetPreferencesFolder(char** path)
{
    if (!path)
    {
        return;
    }
    *path = nullptr;
    // The pool must be open before the Foundation calls: the array and the UTF8String buffer are
    // autoreleased into it and stay valid only until scope ends on return.
    const CAutoreleaseScope scope;
    const id folders = NSSearchPathForDirectoriesInDomains(NSLibraryDirectory, NSUserDomainMask, YES);
    // objectAtIndex: on an empty array raises an exception, so an empty result returns here with
    // *path still null.
    if (ZindelSend<NSUInteger>(folders, sel_registerName("count")) == 0)
    {
        return;
    }
    const id library = ZindelSend<id>(folders, sel_registerName("objectAtIndex:"), (NSUInteger)0);
    const char* const text = ZindelSend<const char*>(library, sel_registerName("UTF8String"));
    if (!text || text[0] == '\0')
    {
        return;
    }
    System::CFilePath folder(text);
    folder.Append("Preferences");
    *path = folder.Detach();
}

} // namespace Zindel::GUI::OSXGUIUtils
