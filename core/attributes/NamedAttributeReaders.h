// Typed readers of named attributes and the substitution of variables in texts.
#pragma once

#include "core/attributes/INamedAttributes.h"
#include "core/graphics/CColor.h"
#include "core/string/CCharString.h"

namespace Zindel::Containers
{

// The leading decimal integer of the value ("12px" gives 12), saturated to the int range; the
// default when the attribute is absent or no digit could be read.
int GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue);

// The leading floating-point number of the value, read in the "C" locale; the default when the
// attribute is absent or nothing could be read.
float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue);

// The value after its first character read as hexadecimal RRGGBB ("#FF8000" gives 255, 128, 0); the
// default when the attribute is absent or its value holds no '#'.
Graphics::CColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                   const Graphics::CColor& defaultColor);

// True when the attribute exists and its value equals the text exactly (a null text counts as "").
bool IsAttributeEqual(const IConstNamedAttributes& attributes, const char* name, const char* text);

// Null when the attribute is absent; otherwise a new[] path, which the caller frees with delete[]:
// the base folder joined with the value, normalised. The value is always taken relative to the
// base, also when it starts with "/".
char* GetPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* baseFolder);

// Replaces each "<d>name<d>" of the text whose name is one of the variables by the variable's value.
// A delimiter that encloses no known name stays and may open the next one; a lone delimiter stays.
// True when something was replaced; otherwise the text is left as it was.
bool ReplaceVariables(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter);

// ReplaceVariables on every value of the target, storing the values that changed; true when any did.
bool ReplaceVariablesInValues(const IConstNamedAttributes& variables, INamedAttributes& target,
                              char delimiter);

// The name the skin parser uses for the same replacement over an element's attributes.
inline bool ReplaceAttributeVariables(const IConstNamedAttributes& variables, INamedAttributes& attributes,
                                      char delimiter)
{
    return ReplaceVariablesInValues(variables, attributes, delimiter);
}

} // namespace Zindel::Containers
