// A cell of a layout tree: a size, a position, a display flag and the incremental relayout protocol.
// GUI thread only: cells are built with the skin, and laid out, drawn and destroyed with their window.
#pragma once

#include "core/geometry/C2DPoint.h"
#include "core/graphics/I2DSize.h"

namespace Zindel::Layout
{

class IGroupLayoutCell;

// Setting the size never relays out by itself; a cell relays out through InvalidateLayout.
class ILayoutCell : public virtual Graphics::I2DSize
{
public:
    ~ILayoutCell() override = default;

    // Removes all children, when the cell has any.
    virtual void Clear() = 0;
    // UpdateSize, then PlaceAt.
    virtual void Layout(const Core::C2DPoint& position) = 0;
    // Layout at the position of the last placement.
    virtual void UpdatePosition() = 0;
    // Recomputes the cell's own size when it is dirty.
    virtual void UpdateSize() = 0;
    // Stores the top-left corner and places the content there.
    virtual void PlaceAt(const Core::C2DPoint& position) = 0;
    virtual bool HasParent() const = 0;
    // Called by the parent's AddChild; the parent is not owned.
    virtual void SetParent(IGroupLayoutCell* parent) = 0;
    // Leaves the parent (without being destroyed) and forgets it.
    virtual void DetachFromParent() = 0;
    virtual void SetDisplay(bool display) = 0;
    // The cell's own flag, whatever its ancestors say.
    virtual bool GetDisplay() const = 0;
    // False under a hidden ancestor too.
    virtual bool IsDisplayed() const = 0;
    // While off, changes only mark cells dirty.
    virtual void EnableLayout(bool enable) = 0;
    virtual bool IsLayoutEnabled() const = 0;
    // Marks the cell dirty and relays out as far up the tree as sizes change.
    virtual void InvalidateLayout() = 0;
};

} // namespace Zindel::Layout
