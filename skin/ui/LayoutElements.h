// The layout elements COLUMN, ROW, LAYER_STACK, CELL, TABLE and TABLE_ROW, built over the build context.
#pragma once

#include "skin/ui/SkinBuildContext.h"

namespace Zindel::SkinEngine
{

// Each start pushes the element's text style and its cell (a table also itself), which the element's end
// pops; a start that fails still pushes them, so that its end stays balanced. GUI thread.
class CLayoutElements
{
public:
    using TAttributes = Containers::IConstNamedAttributes;

    explicit CLayoutElements(ISkinBuildContext& context) : m_context(context) {}

    // A group cell of the given layout type; false when a property was refused or the cell not placed.
    bool OnGroup(const TAttributes& attributes, int layoutType);
    bool OnColumn(const TAttributes& attributes);
    bool OnRow(const TAttributes& attributes);
    bool OnLayerStack(const TAttributes& attributes);
    // A group cell whose type is read from "layout_type".
    bool OnCell(const TAttributes& attributes);
    // A table, which takes the rows until its end; a refused property does not fail it.
    bool OnTable(const TAttributes& attributes);
    bool OnTableEnd();
    // A row of the innermost table, its height a share of the table's with "%", else pixels; false, with
    // an error, outside a table.
    bool OnTableRow(const TAttributes& attributes);
    bool OnTableRowEnd();

private:
    ISkinBuildContext& m_context;
};

} // namespace Zindel::SkinEngine
