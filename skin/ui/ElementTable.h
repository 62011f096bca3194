// The description of a skin's widget elements: what each is called, which handlers build it, which ids
// the pre-parse records from it and which attributes it reads; and the walk that registers them.
#pragma once

#include "skin/document/CSkinParser.h"
#include "skin/model/ElementInfo.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace Zindel::SkinEngine
{

class ISkinBuildContext;

// Every table of widget elements, in registration order, handed to the registry: the single place that
// lists them. The model's own elements are registered by the model factory.
void RegisterSkinElements(ISkinBuildContext& context, IElementRegistry& registry);

// One row of a handler file's table: the description, the start member of the file's element set and,
// for elements that close themselves, the end member; ends several elements share are functions over the
// build context.
template <class TElements>
struct TElementRow
{
    using TStart = bool (TElements::*)(const Containers::IConstNamedAttributes&);
    using TEnd = bool (TElements::*)();
    using TSharedEnd = bool (*)(ISkinBuildContext&);

    SElementInfo info;
    TStart start = nullptr;
    TSharedEnd sharedEnd = nullptr;
    TEnd end = nullptr;
};

namespace Detail
{
// The element set lives as long as the last handler that holds it.
template <class TElements>
class TRowStart : public TStartHandler
{
public:
    TRowStart(std::shared_ptr<TElements> elements, typename TElementRow<TElements>::TStart start)
        : m_elements(std::move(elements)), m_start(start)
    {
    }
    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
        return ((*m_elements).*m_start)(attributes);
    }

private:
    std::shared_ptr<TElements> m_elements;
    typename TElementRow<TElements>::TStart m_start;
};

template <class TElements>
class TRowEnd : public TEndHandler
{
public:
    TRowEnd(std::shared_ptr<TElements> elements, typename TElementRow<TElements>::TEnd end)
        : m_elements(std::move(elements)), m_end(end)
    {
    }
    bool Execute() override { return ((*m_elements).*m_end)(); }

private:
    std::shared_ptr<TElements> m_elements;
    typename TElementRow<TElements>::TEnd m_end;
};

class CSharedEnd : public TEndHandler
{
public:
    CSharedEnd(ISkinBuildContext& context, bool (*end)(ISkinBuildContext&)) : m_context(context), m_end(end)
    {
    }
    bool Execute() override { return m_end(m_context); }

private:
    ISkinBuildContext& m_context;
    bool (*m_end)(ISkinBuildContext&);
};
} // namespace Detail

// Hands every row of the table to the registry with handlers over the shared element set.
template <class TElements, size_t N>
void AddElementRows(IElementRegistry& registry, ISkinBuildContext& context,
                    const std::shared_ptr<TElements>& elements, const TElementRow<TElements> (&rows)[N])
{
    for (const TElementRow<TElements>& row : rows)
    {
        std::unique_ptr<TStartHandler> start;
        if (row.start != nullptr)
        {
            start = std::make_unique<Detail::TRowStart<TElements>>(elements, row.start);
        }
        std::unique_ptr<TEndHandler> end;
        if (row.end != nullptr)
        {
            end = std::make_unique<Detail::TRowEnd<TElements>>(elements, row.end);
        }
        else if (row.sharedEnd != nullptr)
        {
            end = std::make_unique<Detail::CSharedEnd>(context, row.sharedEnd);
        }
        registry.Add(row.info, std::move(start), std::move(end));
    }
}

// The tables of the handler files, each handed to the registry.
void AddLayoutElements(ISkinBuildContext& context, IElementRegistry& registry);
void AddFontElements(ISkinBuildContext& context, IElementRegistry& registry);
void AddKnobElements(ISkinBuildContext& context, IElementRegistry& registry);
void AddGraphElements(ISkinBuildContext& context, IElementRegistry& registry);
void AddPadElements(ISkinBuildContext& context, IElementRegistry& registry);
void AddCollectionElements(ISkinBuildContext& context, IElementRegistry& registry);
void AddButtonElements(ISkinBuildContext& context, IElementRegistry& registry);
void AddTextElements(ISkinBuildContext& context, IElementRegistry& registry);
void Add3DElements(ISkinBuildContext& context, IElementRegistry& registry);

} // namespace Zindel::SkinEngine
