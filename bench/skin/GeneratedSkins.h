// Skins the skin benchmarks generate: a window with a MODEL of persistent parameters.
#pragma once

#include "support/CTempFolder.h"

#include <fstream>
#include <string>

namespace SkinBench
{

// Writes "<stem><parameters>.xml" into the folder: a 400 x 300 SKIN with a background colour and a MODEL of
// that many persistent PARAMs "p0", "p1", ...; answers its path.
inline std::string WriteParametersSkin(const CTempFolder& folder, int parameters, const std::string& stem)
{
    std::string text = "<SKIN background_color=\"#203040\" width=\"400\" height=\"300\">\n<MODEL>\n";
    for (int i = 0; i < parameters; ++i)
    {
        const std::string n = std::to_string(i);
        text += "<PARAM id=\"p" + n + "\" min=\"0\" max=\"10\" default=\"1\" persistent=\"true\"/>\n";
    }
    text += "</MODEL>\n</SKIN>\n";
    const std::string path = folder.Join(stem + std::to_string(parameters) + ".xml");
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace SkinBench
