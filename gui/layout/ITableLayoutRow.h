// A row of a table layout cell, as handed to callers.
// GUI thread only, like the table that holds it.
#pragma once

namespace Zindel::Layout
{

class ITableLayoutRow
{
public:
    // Removes the row from its table, which deletes it: the row is gone when this returns.
    virtual void Remove() = 0;
    virtual ~ITableLayoutRow() = default;
};

} // namespace Zindel::Layout
