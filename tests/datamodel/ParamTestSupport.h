// Helpers shared by the tests of parameter descriptions, value-to-text objects and parameter objects.
#pragma once

#include "support/Listener.h"

#include "datamodel/objects/IParamValueToText.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace ParamTestSupport
{

using ZindelTesting::CListener;

// The text a converter gives for a value, freed as the interface says.
inline std::string TextOf(const Zindel::DataModel::Objects::IParamValueToText& converter, float value)
{
    char* text = nullptr;
    converter.ToText(&text, value);
    const std::unique_ptr<char[]> owned(text);
    return text != nullptr ? std::string(text) : std::string("<null>");
}

// A converter that shows its tag and counts the live objects of its class, to see who deletes it.
class CFakeValueToText : public Zindel::DataModel::Objects::IParamValueToText
{
public:
    static int s_alive;

    explicit CFakeValueToText(std::string tag) : m_tag(std::move(tag)) { ++s_alive; }
    CFakeValueToText(const CFakeValueToText& other) : IParamValueToText(other), m_tag(other.m_tag + "'")
    {
        ++s_alive;
    }
    ~CFakeValueToText() override { --s_alive; }

    void ToText(char** out, float) const override
    {
        *out = new char[m_tag.size() + 1];
        m_tag.copy(*out, m_tag.size());
        (*out)[m_tag.size()] = '\0';
    }
    IParamValueToText* Clone() const override { return new CFakeValueToText(*this); }

private:
    std::string m_tag;
};

inline int CFakeValueToText::s_alive = 0;

} // namespace ParamTestSupport
