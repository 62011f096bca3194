// The description of a skin's elements, widget and model alike: what each is called, which ids it refers
// to and which attributes it reads; and the registry that takes each element with its handlers.
#pragma once

#include "skin/document/CSkinParser.h"

#include <cstddef>
#include <memory>

namespace Zindel::SkinEngine
{

class CSkinModelFactory;

// A constant list of attribute names, viewed without copying.
struct SNames
{
    const char* const* items = nullptr;
    size_t count = 0;

    constexpr SNames() = default;
    template <size_t N>
    constexpr SNames(const char* const (&names)[N]) : items(names), count(N)
    {
    }
    constexpr const char* const* begin() const { return items; }
    constexpr const char* const* end() const { return items + count; }
};

// Attributes that several elements read alike, documented once under their title.
struct SAttributeGroup
{
    const char* title;
    // What the group's attributes set, in a sentence.
    const char* description;
    SNames names;
};

// A constant list of attribute groups.
struct SGroups
{
    const SAttributeGroup* const* items = nullptr;
    size_t count = 0;

    constexpr SGroups() = default;
    template <size_t N>
    constexpr SGroups(const SAttributeGroup* const (&groups)[N]) : items(groups), count(N)
    {
    }
    constexpr const SAttributeGroup* const* begin() const { return items; }
    constexpr const SAttributeGroup* const* end() const { return items + count; }
};

// What the pre-parse does with a widget element beyond recording its ids; true.
using TPreParse = bool (*)(CSkinModelFactory& factory, const Containers::IConstNamedAttributes& attributes);

// Everything about an element but the code that builds it.
struct SElementInfo
{
    const char* name;
    // The heading it is documented under.
    const char* section;
    // Attributes whose values are ids the skin refers to. The pre-parse of a widget element records them in
    // this order; a model element's own pre-parse handler records them.
    SNames ids;
    // The attributes it reads that no group holds.
    SNames attributes;
    // The groups of attributes it reads.
    SGroups groups;
    TPreParse preParse = nullptr;
};

// Takes an element's description with its handlers, either of which may be null (no handler).
class IElementRegistry
{
public:
    virtual void Add(const SElementInfo& info, std::unique_ptr<TStartHandler> start,
                     std::unique_ptr<TEndHandler> end) = 0;
    virtual ~IElementRegistry() = default;
};

// Registers the handlers in the parser.
class CParserElementRegistry : public IElementRegistry
{
public:
    explicit CParserElementRegistry(CSkinParser& parser) : m_parser(parser) {}
    void Add(const SElementInfo& info, std::unique_ptr<TStartHandler> start,
             std::unique_ptr<TEndHandler> end) override
    {
        if (start != nullptr)
        {
            m_parser.RegisterStartHandler(info.name, start.release());
        }
        if (end != nullptr)
        {
            m_parser.RegisterEndHandler(info.name, end.release());
        }
    }

private:
    CSkinParser& m_parser;
};

} // namespace Zindel::SkinEngine
