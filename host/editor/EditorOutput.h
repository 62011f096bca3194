// The gui command's report on standard output: one labelled line per thing that happened.
#pragma once

#include <iostream>
#include <string>

namespace Zindel::Host
{

inline void PrintLine(const std::string& label, const std::string& text)
{
    // Each line as it happens, so that whoever watches the command sees where the script is.
    std::cout << label << std::string(label.size() < 11 ? 11 - label.size() : 1, ' ') << text << std::endl;
}

} // namespace Zindel::Host
