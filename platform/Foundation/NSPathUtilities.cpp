// NSSearchPathForDirectoriesInDomains: the user's library folder, read from HOME at each call.
#include "platform/Foundation/FoundationClasses.h"

#include <cstdlib>
#include <string>

// Only the user domain's library folder is ever answered, and every other case gets an empty
// autoreleased NSArray, so callers can always count the result.
id NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory, NSSearchPathDomainMask domains,
                                       BOOL expandTilde)
{
    using Zindel::Platform::Foundation::Sel;
    NSApplicationLoad();
    const id array = ZindelSend<id>(objc_getClass("NSArray"), Sel("array"));
    // Any directory other than the library, or a domain mask without the user bit, answers the
    // empty array.
    if (directory != NSLibraryDirectory || (domains & NSUserDomainMask) == 0)
    {
        return array;
    }
    const char* const home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
    {
        return array;
    }
    // Without tilde expansion the path starts from "~", yet HOME must still be set and non-empty
    // to get that far.
    std::string folder = expandTilde == YES ? std::string(home) : std::string("~");
    // Trailing slashes are trimmed but a lone "/" is kept, so HOME "/home/u/" gives
    // "/home/u/Library" and HOME "///" gives "/Library".
    while (folder.size() > 1 && folder.back() == '/')
    {
        folder.pop_back();
    }
    folder += folder == "/" ? "Library" : "/Library";
    const id text = ZindelSend<id>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), folder.c_str());
    // HOME text that NSString rejects as UTF-8 also ends in the empty array.
    if (text == nullptr)
    {
        return array;
    }
    return ZindelSend<id>(objc_getClass("NSArray"), Sel("arrayWithObject:"), text);
}
