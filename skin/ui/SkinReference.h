// The reference page for skin authors, written from the element tables.
#pragma once

#include "skin/ui/ElementTable.h"

#include <string>
#include <vector>

namespace Zindel::SkinEngine
{

// The rows of every table, in registration order, from a walk that registers nothing.
std::vector<const SElementInfo*> CollectElementRows(ISkinBuildContext& context);

// The page in Markdown: the shared attribute groups, then each documented element under its section with
// the ids it refers to, its own attributes and its groups. Rows without a start handler belong to
// elements the model documents.
std::string WriteSkinReference(const std::vector<const SElementInfo*>& rows);

} // namespace Zindel::SkinEngine
