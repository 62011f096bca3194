// The model elements whose handlers live in element sets over the model context rather than in the model
// factory, and the binding of their rows: a model element has a start of its own in each pass.
#pragma once

#include "skin/document/ElementInfo.h"
#include "skin/model/ISkinModelContext.h"

#include <memory>
#include <vector>

namespace Zindel::SkinEngine
{

// Hands every row to the registry with the handlers of one pass over the shared element set: the start
// and end in the build pass, the pre-parse start alone in the pre-parse.
template <class TElements>
void AddModelElementRows(IElementRegistry& registry, const std::shared_ptr<TElements>& elements,
                         TConstList<TElementRow<TElements, ISkinModelContext>> rows, bool preParse)
{
    for (const TElementRow<TElements, ISkinModelContext>& row : rows)
    {
        const auto start = preParse ? row.preParseStart : row.start;
        std::unique_ptr<TStartHandler> startHandler;
        if (start != nullptr)
        {
            startHandler = std::make_unique<Detail::TRowStart<TElements>>(elements, start);
        }
        std::unique_ptr<TEndHandler> endHandler;
        if (!preParse && row.end != nullptr)
        {
            endHandler = std::make_unique<Detail::TRowEnd<TElements>>(elements, row.end);
        }
        registry.Add(row.info, std::move(startHandler), std::move(endHandler));
    }
}

// The animator and the histories (TimedElements.cpp).
void AddTimedElements(ISkinModelContext& context, IElementRegistry& registry, bool preParse);
void AppendTimedElementInfos(std::vector<const SElementInfo*>& infos);

} // namespace Zindel::SkinEngine
