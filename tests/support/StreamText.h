// What tests of data streams share: writers and readers built from functions, a value read as text, a
// document printed, a text loaded, a file's content, and the depth of a parsed tree.
#pragma once

#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/IReadWriteDataStream.h"

#include <tinyxml.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport
{

// A writer or reader built from a function, for nested objects.
class CWriter : public Zindel::Serialization::ISerialize
{
public:
    explicit CWriter(std::function<bool(Zindel::Serialization::IWriteDataStream&)> write)
        : m_write(std::move(write))
    {
    }
    bool Serialize(Zindel::Serialization::IWriteDataStream& stream) const override { return m_write(stream); }

private:
    std::function<bool(Zindel::Serialization::IWriteDataStream&)> m_write;
};

class CReader : public Zindel::Serialization::IDeSerialize
{
public:
    explicit CReader(std::function<bool(const Zindel::Serialization::IReadDataStream&)> read)
        : m_read(std::move(read))
    {
    }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream& stream) override { return m_read(stream); }

private:
    std::function<bool(const Zindel::Serialization::IReadDataStream&)> m_read;
};

// The text of the name; "<absent>" when it cannot be read, "<null>" for a null text.
inline std::string ReadText(const Zindel::Serialization::IReadDataStream& stream, const char* name)
{
    char* text = nullptr;
    if (!stream.ReadString(name, text))
    {
        return "<absent>";
    }
    const std::unique_ptr<char[]> owned(text);
    return text != nullptr ? text : "<null>";
}

// The document on one line; "<failed>" when it has no element.
inline std::string ToText(const Zindel::Serialization::CXmlDataObject& xml)
{
    char* text = nullptr;
    if (!xml.SaveToText(text))
    {
        return "<failed>";
    }
    const std::unique_ptr<char[]> owned(text);
    return text;
}

inline bool Load(Zindel::Serialization::CXmlDataObject& xml, const std::string& text)
{
    return xml.LoadFromText(text.c_str(), static_cast<int>(text.size()));
}

// The whole content of a file; empty when it cannot be read.
inline std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// How deep the parsed tree nests its elements, walked without recursion.
inline int TreeDepth(const TiXmlNode& root)
{
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> pending{{&root, 0}};
    while (!pending.empty())
    {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling())
        {
            if (child->ToElement() != nullptr)
            {
                deepest = std::max(deepest, depth + 1);
                pending.emplace_back(child, depth + 1);
            }
        }
    }
    return deepest;
}

} // namespace TestSupport
