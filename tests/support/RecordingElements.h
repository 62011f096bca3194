// An element registry that registers every element in a parser with a start handler that records the
// attribute names the element asks for, and keeps the elements' descriptions.
#pragma once

#include "core/attributes/INamedAttributes.h"
#include "skin/document/CSkinParser.h"
#include "skin/document/ElementInfo.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ZindelTesting
{

using TNameSet = std::set<std::string>;

// The element's attributes, keeping every name asked for.
class CRecordingAttributes : public Zindel::Containers::IConstNamedAttributes
{
public:
    CRecordingAttributes(const IConstNamedAttributes& attributes, TNameSet& read)
        : m_attributes(attributes), m_read(read)
    {
    }
    const char* GetValue(const char* name) const override
    {
        m_read.insert(name);
        return m_attributes.GetValue(name);
    }
    std::unique_ptr<Zindel::Containers::TConstTextIterator> CreateNamesIterator() const override
    {
        return m_attributes.CreateNamesIterator();
    }
    std::unique_ptr<Zindel::Containers::TConstTextIterator> CreateValuesIterator() const override
    {
        return m_attributes.CreateValuesIterator();
    }

private:
    const IConstNamedAttributes& m_attributes;
    TNameSet& m_read;
};

class CRecordingStart : public Zindel::SkinEngine::TStartHandler
{
public:
    CRecordingStart(std::unique_ptr<Zindel::SkinEngine::TStartHandler> start, TNameSet& read, int& built)
        : m_start(std::move(start)), m_read(read), m_built(built)
    {
    }
    bool Execute(const Zindel::Containers::IConstNamedAttributes& attributes) override
    {
        ++m_built;
        const CRecordingAttributes recording(attributes, m_read);
        return m_start->Execute(recording);
    }

private:
    std::unique_ptr<Zindel::SkinEngine::TStartHandler> m_start;
    TNameSet& m_read;
    int& m_built;
};

// Registers every element in the parser with a recording start, and keeps the rows.
class CRecordingRegistry : public Zindel::SkinEngine::IElementRegistry
{
public:
    explicit CRecordingRegistry(Zindel::SkinEngine::CSkinParser& parser) : m_parser(parser) {}
    void Add(const Zindel::SkinEngine::SElementInfo& info,
             std::unique_ptr<Zindel::SkinEngine::TStartHandler> start,
             std::unique_ptr<Zindel::SkinEngine::TEndHandler> end) override
    {
        rows.push_back(&info);
        if (start != nullptr)
        {
            m_parser.RegisterStartHandler(
                info.name, new CRecordingStart(std::move(start), read[info.name], built[info.name]));
        }
        if (end != nullptr)
        {
            m_parser.RegisterEndHandler(info.name, end.release());
        }
    }

    std::vector<const Zindel::SkinEngine::SElementInfo*> rows;
    // By element name: the attribute names its starts asked for, and how many times it started.
    std::map<std::string, TNameSet> read;
    std::map<std::string, int> built;

private:
    Zindel::SkinEngine::CSkinParser& m_parser;
};

// Every name the row lists: its ids, its own attributes and those of its groups.
inline TNameSet Listed(const Zindel::SkinEngine::SElementInfo& info)
{
    TNameSet names(info.ids.begin(), info.ids.end());
    names.insert(info.attributes.begin(), info.attributes.end());
    for (const Zindel::SkinEngine::SAttributeGroup* group : info.groups)
    {
        names.insert(group->names.begin(), group->names.end());
    }
    return names;
}

} // namespace ZindelTesting
