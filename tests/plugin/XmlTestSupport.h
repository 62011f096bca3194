// Writing objects to XML text and reading them back from text, for tests of stored forms.
#pragma once

#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/ISerializable.h"

#include <memory>
#include <string>

namespace PluginTests
{

inline constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

// The document's text after its declaration, on one line; "<none>" when it has no element.
inline std::string BodyOf(const Zindel::Serialization::CXmlDataObject& xml)
{
    char* text = nullptr;
    if (!xml.SaveToText(text))
    {
        return "<none>";
    }
    const std::unique_ptr<char[]> owned(text);
    std::string body(text);
    if (body.rfind(kXmlDeclaration, 0) == 0)
    {
        body.erase(0, std::string(kXmlDeclaration).size());
    }
    return body;
}

// A document in element-naming mode parsed from the text; the text needs no declaration.
inline std::unique_ptr<Zindel::Serialization::CXmlDataObject> ParseXml(const std::string& text)
{
    auto xml = std::make_unique<Zindel::Serialization::CXmlDataObject>(
        "Root", Zindel::Serialization::CXmlDataObject::kElementNames);
    if (!xml->LoadFromText(text.c_str(), static_cast<int>(text.size())))
    {
        return nullptr;
    }
    return xml;
}

} // namespace PluginTests
