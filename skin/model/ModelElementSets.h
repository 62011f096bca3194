// The model's elements as element sets over the model context, each with a table of rows that bind an
// element's description to its handlers in each pass, and the readers and helpers the sets share.
#pragma once

#include "core/string/CCharString.h"
#include "core/string/CCharStringTokenizer.h"
#include "datamodel/links/MuxFunctions.h"
#include "math/functions/TNFunctionsAggregate.h"
#include "skin/document/ElementInfo.h"
#include "skin/model/ISkinModelContext.h"

#include <memory>
#include <vector>

namespace Zindel::SkinEngine
{

template <class TElements>
using TModelRow = TElementRow<TElements, ISkinModelContext>;

// A model element's row by its handlers: the start in the build pass and in the pre-parse, and the ends
// of the elements that close themselves.
template <class TElements>
constexpr TModelRow<TElements> ModelRow(const SElementInfo& info,
                                        bool (TElements::*start)(const Containers::IConstNamedAttributes&),
                                        typename TModelRow<TElements>::TStart preParseStart,
                                        typename TModelRow<TElements>::TEnd end = nullptr,
                                        typename TModelRow<TElements>::TEnd preParseEnd = nullptr)
{
    return {info, start, nullptr, end, preParseStart, preParseEnd};
}

// Hands every row to the registry with the handlers of one pass over the shared element set.
template <class TElements>
void AddModelElementRows(IElementRegistry& registry, const std::shared_ptr<TElements>& elements,
                         TConstList<TModelRow<TElements>> rows, bool preParse)
{
    for (const TModelRow<TElements>& row : rows)
    {
        const auto start = preParse ? row.preParseStart : row.start;
        const auto end = preParse ? row.preParseEnd : row.end;
        std::unique_ptr<TStartHandler> startHandler;
        if (start != nullptr)
        {
            startHandler = std::make_unique<Detail::TRowStart<TElements>>(elements, start);
        }
        std::unique_ptr<TEndHandler> endHandler;
        if (end != nullptr)
        {
            endHandler = std::make_unique<Detail::TRowEnd<TElements>>(elements, end);
        }
        registry.Add(row.info, std::move(startHandler), std::move(endHandler));
    }
}

template <class TElements>
void AppendElementInfos(TConstList<TModelRow<TElements>> rows, std::vector<const SElementInfo*>& infos)
{
    for (const TModelRow<TElements>& row : rows)
    {
        infos.push_back(&row.info);
    }
}

// Each set registers its elements with the handlers of one pass and lists their descriptions, in the order
// the model's elements are documented.
// The id lists, parameters, strings, curves, surfaces and formula objects (ModelElements.cpp).
void AddObjectElements(ISkinModelContext& context, IElementRegistry& registry, bool preParse);
void AppendObjectElementInfos(std::vector<const SElementInfo*>& infos);
// COLLECTION and FOREACH (CollectionElements.cpp).
void AddCollectionElements(ISkinModelContext& context, IElementRegistry& registry, bool preParse);
void AppendCollectionElementInfos(std::vector<const SElementInfo*>& infos);
// Links, the connection and the multi-links (LinkElements.cpp).
void AddLinkElements(ISkinModelContext& context, IElementRegistry& registry, bool preParse);
void AppendLinkElementInfos(std::vector<const SElementInfo*>& infos);
// The animator and the histories (TimedElements.cpp).
void AddTimedElements(ISkinModelContext& context, IElementRegistry& registry, bool preParse);
void AppendTimedElementInfos(std::vector<const SElementInfo*>& infos);

// Calls the function with each piece of the list split at ";", empty pieces included; nothing for null.
template <class F>
void ForEachListed(const char* list, F function)
{
    if (list == nullptr)
    {
        return;
    }
    const Core::CCharString source(list);
    Core::CCharStringTokenizer tokenizer(source, ';');
    for (tokenizer.First(); !tokenizer.IsFinished(); tokenizer.Next())
    {
        function(tokenizer.GetToken().GetCString());
    }
}

// Records every id of the list as referenced.
inline void ReferenceListed(ISkinModelExposure& exposure, const char* list)
{
    ForEachListed(list, [&exposure](const char* id) { exposure.Reference(id); });
}

// The readers of the link elements' attributes (LinkElements.cpp).
using TCurveOperation = Math::TNFunctionsAggregate<Math::IFunction>;
// The function that combines a parameter multi-link's sources: mux_function's, else the mean.
DataModel::Objects::TMuxFunction ReadMuxFunction(const Containers::IConstNamedAttributes& attributes);
// A new operation over curves with no operands, owned by the caller; null for an unknown or absent name.
TCurveOperation* ReadOperation(const Containers::IConstNamedAttributes& attributes);
// The two ids; false, after an error naming the element and the missing attribute, unless both are there.
bool ReadLinkEnds(ISkinModelContext& context, const Containers::IConstNamedAttributes& attributes,
                  Core::CCharString& from, Core::CCharString& to);
bool ReadConnectionIds(ISkinModelContext& context, const Containers::IConstNamedAttributes& attributes,
                       Core::CCharString& id1, Core::CCharString& id2);

} // namespace Zindel::SkinEngine
