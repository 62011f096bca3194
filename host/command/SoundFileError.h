// The sound file library's error texts as the command's one-line messages take them.
#pragma once

#include <string>

namespace Zindel::Host
{

// The library's reason without the "System error : " or "Error : " it starts with and the full stop it
// ends with: "No such file or directory".
inline std::string DescribeSoundFileError(const char* text)
{
    std::string reason = text ? text : "";
    for (const char* prefix : {"System error : ", "Error : "})
    {
        if (reason.compare(0, std::char_traits<char>::length(prefix), prefix) == 0)
        {
            reason.erase(0, std::char_traits<char>::length(prefix));
            break;
        }
    }
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ' || reason.back() == '\n'))
    {
        reason.pop_back();
    }
    return reason.empty() ? "unknown error" : reason;
}

} // namespace Zindel::Host
