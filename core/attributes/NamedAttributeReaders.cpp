// Reading attribute values as numbers, colours and paths, and substituting variables.
#include "core/attributes/NamedAttributeReaders.h"

#include "core/paths/CFilePath.h"
#include "core/string/StringFunctions.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace Zindel::Containers
{

int GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
    int value = 0;
    // The parsed value is used only when ParseLong returns a positive result; any other result
    // gives the default.
    return Core::ParseLong(attributes.GetValue(name), value, 10) > 0 ? value : defaultValue;
}

float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue)
{
    double value = 0.0;
    if (Core::ParseDouble(attributes.GetValue(name), value) <= 0)
    {
        return defaultValue;
    }
    // Beyond the float range the conversion itself is undefined; infinity is what it would give.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
    {
        // For example, 1e39 is above FLT_MAX and gives HUGE_VALF, and -1e39 gives -HUGE_VALF.
        return value > 0 ? HUGE_VALF : -HUGE_VALF;
    }
    return static_cast<float>(value);
}

Graphics::CColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                   const Graphics::CColor& defaultColor)
{
    const char* value = attributes.GetValue(name);
    if (!value || !std::strchr(value, '#'))
    {
        return defaultColor;
    }
    // A value holding '#' has at least one character, so value + 1 is within it.
    const unsigned long rgb = std::strtoul(value + 1, nullptr, 16);
    // Only the low 24 bits are used. "#FF8000" parses to 0xFF8000, which splits into 255, 128 and
    // 0.
    return Graphics::CColor(static_cast<unsigned char>((rgb >> 16) & 0xFF),
                            static_cast<unsigned char>((rgb >> 8) & 0xFF),
                            static_cast<unsigned char>(rgb & 0xFF));
}

bool IsAttributeEqual(const IConstNamedAttributes& attributes, const char* name, const char* text)
{
    const char* value = attributes.GetValue(name);
    // An absent attribute gives false, even when text is null or "".
    return value && std::strcmp(value, text ? text : "") == 0;
}

char* GetPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* baseFolder)
{
    const char* value = attributes.GetValue(name);
    if (!value)
    {
        return nullptr;
    }
    System::CFilePath path(baseFolder);
    path.Append(value);
    path.Normalize();
    return path.CreateCopy();
}

bool ReplaceVariables(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter)
{
    // A NUL delimiter cannot mark a name, so nothing is replaced.
    if (delimiter == '\0')
    {
        return false;
    }
    // The copy is built with the explicit length rather than from the C string.
    const std::string source(text.GetCString(), static_cast<size_t>(text.GetLength()));
    std::string result;
    bool replaced = false;
    size_t copied = 0;
    // Trace with '%' as the delimiter, x=1 and y unknown. In "a%x%b%y%" the pair "%x%" becomes
    // "1". The search then starts after that close, finds "%y%", leaves it because y is unknown,
    // and the result is "a1b%y%".
    size_t open = source.find(delimiter);
    while (open != std::string::npos)
    {
        const size_t close = source.find(delimiter, open + 1);
        if (close == std::string::npos)
        {
            break;
        }
        const std::string name = source.substr(open + 1, close - open - 1);
        if (const char* value = variables.GetValue(name.c_str()))
        {
            // Appends the text between the end of the previous replacement and this opening
            // delimiter, then the variable's value.
            result.append(source, copied, open - copied);
            result.append(value);
            copied = close + 1;
            replaced = true;
            // The closing delimiter never opens the next name.
            open = source.find(delimiter, close + 1);
        }
        else
        {
            // The unknown name's closing delimiter becomes the next opening one. With x known,
            // "%q%x%" skips q and replaces "%x%", which gives "%q" followed by the value of x.
            open = close;
        }
    }
    if (!replaced)
    {
        return false;
    }
    // Appends the text after the last replacement unchanged.
    result.append(source, copied, std::string::npos);
    text.Assign(result.c_str(), true);
    return true;
}

bool ReplaceVariablesInValues(const IConstNamedAttributes& variables, INamedAttributes& target,
                              char delimiter)
{
    const auto names = target.CreateNamesIterator();
    const auto values = target.CreateValuesIterator();
    if (!names || !values)
    {
        return false;
    }
    // Stored after the walk, so that the target's iterators never see it change.
    std::vector<std::pair<std::string, Core::CCharString>> changed;
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        // Each value is copied first, so ReplaceVariables changes only the copy while the walk
        // goes on.
        Core::CCharString value(values->GetValue());
        if (ReplaceVariables(variables, value, delimiter))
        {
            const char* name = names->GetValue();
            changed.emplace_back(name ? name : "", value);
        }
    }
    for (const auto& [name, value] : changed)
    {
        target.SetValue(name.c_str(), value.GetCString());
    }
    // True when at least one value was stored back into the target.
    return !changed.empty();
}

} // namespace Zindel::Containers
