// The reference page for skin authors, written from the element tables.
#pragma once

#include "skin/ui/ElementTable.h"

#include <string>
#include <vector>

namespace Zindel::SkinEngine
{

// SKIN's row, the rows of every widget table that have a start handler, in registration order, from a
// walk that registers nothing, then the model's elements and the document's own (the context's parser
// lists them). The widget rows without a start handler are ends the builder adds to model elements.
std::vector<const SElementInfo*> CollectElementRows(ISkinBuildContext& context);

// The page in Markdown: each element under its section with the ids it refers to, its own attributes and
// its groups, then the shared attribute groups.
std::string WriteSkinReference(const std::vector<const SElementInfo*>& rows);

} // namespace Zindel::SkinEngine
