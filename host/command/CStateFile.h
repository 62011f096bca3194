// A unit's class-info state in a small text file of our own, written by --save-state and read by
// --load-state.
//
// The file is UTF-8 text with one entry of the state's dictionary per line:
//
//     halvex-host state 1
//     # Lines starting with "#" and blank lines are ignored.
//     "version" int 0
//     "gain" real 0.5
//     "name" string "Half"
//     "parameters" data "\x00\x00\x00\x00\x01"
//
// The first line names the format and its version. Every entry is a quoted key, a type (int: a decimal
// integer; real: a finite decimal number in the shortest form that reads back exactly; string: quoted
// UTF-8 text; data: quoted bytes) and the value, separated by spaces. Quoted texts are bytes with the
// escapes \\, \", \n, \t and \xHH (two hex digits); the writer escapes every byte outside printable ASCII,
// so an entry never spans lines. Keys are unique; nested dictionaries and arrays are not stored.
#pragma once

#include "host/CCFObject.h"
#include "platform/CoreFoundation/CFDictionary.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zindel::Host
{

class CStateFile
{
public:
    static constexpr const char* kHeader = "halvex-host state 1";
    // Files larger than this are refused rather than read.
    static constexpr size_t kMaxFileSize = 64u << 20;

    // The dictionary as text. Entries it cannot hold are left out and described in `leftOut`, one line
    // each.
    static std::string ToText(CFDictionaryRef state, std::vector<std::string>& leftOut);
    // A new dictionary from the text; empty, with the line and the reason in `error`, when the text is not
    // a well-formed state.
    static CCFObject FromText(std::string_view text, std::string& error);

    // The state written to `path` (under a temporary name until complete).
    static bool Save(CFDictionaryRef state, const std::string& path, std::vector<std::string>& leftOut,
                     std::string& error);
    static CCFObject Load(const std::string& path, std::string& error);
};

} // namespace Zindel::Host
