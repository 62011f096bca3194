// The description of every element a skin can hold, the document's own, SKIN, widget and model elements
// alike: what each is called, which ids it refers to and which attributes it reads; the registry that takes
// each element with its handlers, and the table row that binds a description to the handlers of an element
// set.
#pragma once

#include "skin/document/CSkinParser.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace Zindel::SkinEngine
{

class ISkinModelContext;
class ISkinBuildContext;

// A constant list, viewed without copying.
template <class T>
struct TConstList
{
    const T* items = nullptr;
    size_t count = 0;

    constexpr TConstList() = default;
    template <size_t N>
    constexpr TConstList(const T (&list)[N]) : items(list), count(N)
    {
    }
    constexpr const T* begin() const { return items; }
    constexpr const T* end() const { return items + count; }
};

// Attribute names.
using SNames = TConstList<const char*>;

// The row that describes a published property (skin/model/PropertyParts.h).
struct SPropertyRow;

// Properties that what an element builds publishes alike, each under the element's id, a point, the
// prefix and its row's suffix, documented once under the title.
struct SPropertySet
{
    const char* title;
    // How the objects publish them, in a sentence.
    const char* description;
    // Put before each row's suffix; null for none.
    const char* prefix;
    TConstList<const SPropertyRow*> rows;
    // Read-only strings, which have no kind or range.
    bool strings = false;
};
using SPropertySets = TConstList<const SPropertySet*>;

// Attributes that several elements read alike, documented once under their title.
struct SAttributeGroup
{
    const char* title;
    // What the group's attributes set, in a sentence.
    const char* description;
    SNames names;
    // The properties that every element reading the group publishes.
    SPropertySets properties = {};
};

// A constant list of attribute groups.
using SGroups = TConstList<const SAttributeGroup*>;

// What the pre-parse does with a widget element beyond recording its ids; true.
using TPreParse = bool (*)(ISkinModelContext& model, const Containers::IConstNamedAttributes& attributes);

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
    // The properties it publishes besides those of its groups.
    SPropertySets properties = {};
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

// One row of an element table: the description, the start member of the table's element set and, for
// elements that close themselves, the end member; ends that several elements share are functions over the
// context the rows are registered with.
template <class TElements, class TContext = ISkinBuildContext>
struct TElementRow
{
    using TStart = bool (TElements::*)(const Containers::IConstNamedAttributes&);
    using TEnd = bool (TElements::*)();
    using TSharedEnd = bool (*)(TContext&);

    SElementInfo info;
    TStart start = nullptr;
    TSharedEnd sharedEnd = nullptr;
    TEnd end = nullptr;
    // A model element's start in the pre-parse, which records the ids it refers to, and its end there.
    TStart preParseStart = nullptr;
    TEnd preParseEnd = nullptr;
};

namespace Detail
{
// The element set lives as long as the last handler that holds it.
template <class TElements>
class TRowStart : public TStartHandler
{
public:
    using TStart = bool (TElements::*)(const Containers::IConstNamedAttributes&);
    TRowStart(std::shared_ptr<TElements> elements, TStart start)
        : m_elements(std::move(elements)), m_start(start)
    {
    }
    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
        return ((*m_elements).*m_start)(attributes);
    }

private:
    std::shared_ptr<TElements> m_elements;
    TStart m_start;
};

template <class TElements>
class TRowEnd : public TEndHandler
{
public:
    using TEnd = bool (TElements::*)();
    TRowEnd(std::shared_ptr<TElements> elements, TEnd end) : m_elements(std::move(elements)), m_end(end) {}
    bool Execute() override { return ((*m_elements).*m_end)(); }

private:
    std::shared_ptr<TElements> m_elements;
    TEnd m_end;
};

template <class TContext>
class TSharedEnd : public TEndHandler
{
public:
    TSharedEnd(TContext& context, bool (*end)(TContext&)) : m_context(context), m_end(end) {}
    bool Execute() override { return m_end(m_context); }

private:
    TContext& m_context;
    bool (*m_end)(TContext&);
};

template <class T>
struct TSame
{
    using Type = T;
};
} // namespace Detail

namespace Detail
{
// Rows with a shared end need the context; the unowned form below has none to give.
template <class TElements, class TContext, size_t N>
void AddRows(IElementRegistry& registry, TContext* context, const std::shared_ptr<TElements>& elements,
             const TElementRow<TElements, TContext> (&rows)[N])
{
    for (const TElementRow<TElements, TContext>& row : rows)
    {
        std::unique_ptr<TStartHandler> start;
        if (row.start != nullptr)
        {
            start = std::make_unique<TRowStart<TElements>>(elements, row.start);
        }
        std::unique_ptr<TEndHandler> end;
        if (row.end != nullptr)
        {
            end = std::make_unique<TRowEnd<TElements>>(elements, row.end);
        }
        else if (row.sharedEnd != nullptr && context != nullptr)
        {
            end = std::make_unique<TSharedEnd<TContext>>(*context, row.sharedEnd);
        }
        registry.Add(row.info, std::move(start), std::move(end));
    }
}
} // namespace Detail

// Hands every row of the table to the registry with handlers over the shared element set.
template <class TElements, class TContext, size_t N>
void AddElementRows(IElementRegistry& registry, typename Detail::TSame<TContext>::Type& context,
                    const std::shared_ptr<TElements>& elements,
                    const TElementRow<TElements, TContext> (&rows)[N])
{
    Detail::AddRows(registry, &context, elements, rows);
}

// The same over an owner's own members: the owner outlives the handlers it registers, so they point at it
// without keeping it. Its rows have no shared ends.
template <class TElements, class TContext, size_t N>
void AddElementRows(IElementRegistry& registry, TElements& owner,
                    const TElementRow<TElements, TContext> (&rows)[N])
{
    const std::shared_ptr<TElements> unowned(std::shared_ptr<void>(), &owner);
    Detail::AddRows(registry, static_cast<TContext*>(nullptr), unowned, rows);
}

} // namespace Zindel::SkinEngine
