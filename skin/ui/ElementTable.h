// The walk that registers a skin's widget elements, table by table; the row type is the one of every
// element (skin/document/ElementInfo.h).
#pragma once

#include "skin/document/CSkinParser.h"
#include "skin/document/ElementInfo.h"

namespace Zindel::SkinEngine
{

class ISkinBuildContext;

// Every table of widget elements, in registration order, handed to the registry: the single place that
// lists them. The model's own elements are registered by the model factory.
void RegisterSkinElements(ISkinBuildContext& context, IElementRegistry& registry);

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
