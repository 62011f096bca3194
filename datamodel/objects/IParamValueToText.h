// The interface of an object that turns one value of a parameter into display text.
#pragma once

namespace Zindel::DataModel::Objects
{

class IParamValueToText
{
public:
    // Stores in out a new NUL-terminated text allocated with new[]; the caller frees it with delete[]
    // (or hands it to a CCharString, which adopts it). A null out is left alone.
    virtual void ToText(char** out, float value) const = 0;
    // A new object of the same class with the same settings; the caller owns it.
    virtual IParamValueToText* Clone() const = 0;
    virtual ~IParamValueToText() = default;
};

} // namespace Zindel::DataModel::Objects
