// A light widget's children in drawing order with the bounds of each run of them, so that finding the
// siblings above one child that cover part of a rectangle skips those far from it.
#pragma once

#include "core/geometry/C2DRectangle.h"

#include <cstddef>
#include <vector>

namespace Zindel::GUI
{

class ILightWidget;

// Children take slots in drawing order; a removed child leaves its slot empty until Reset. A child's bounds
// only steer the search: what is subtracted is always the sibling's own rectangle at that moment, so bounds
// that are too large cost time only, and empty bounds for a child that hides nothing (hidden, transparent)
// keep the search away from it. GUI thread only, like the widgets.
class CChildBoundsTree
{
public:
    struct SBounds
    {
        long long left;
        long long top;
        long long right;
        long long bottom;
    };

    // Covers every point: for a child whose rectangle cannot be followed.
    static SBounds Unbounded();
    // Empty when the rectangle covers nothing.
    static SBounds Of(const Core::C2DRectangle& rectangle);

    // An empty tree with room for at least `capacity` slots.
    explicit CChildBoundsTree(size_t capacity);

    bool IsFull() const { return m_used == m_capacity; }
    // Takes the next slot; the tree must not be full.
    size_t Append(ILightWidget& child, const SBounds& bounds);
    void SetBounds(size_t slot, const SBounds& bounds);
    void Remove(size_t slot);
    // Takes out of the rectangle (in the parent's coordinates), in drawing order, each visible opaque child
    // drawn after the slot's one; stops once nothing is left.
    void SubtractOpaqueAbove(size_t slot, Core::C2DRectangle& rectangle) const;

private:
    void Update(size_t slot, const SBounds& bounds);
    void SubtractFrom(size_t node, size_t first, size_t last, size_t from,
                      Core::C2DRectangle& rectangle) const;

    // An implicit binary tree: node 1 is the root, node n has children 2n and 2n + 1, and slot s is the
    // leaf m_capacity + s; each node bounds its leaves.
    std::vector<SBounds> m_nodes;
    std::vector<ILightWidget*> m_children;
    size_t m_capacity = 4;
    size_t m_used = 0;
};

} // namespace Zindel::GUI
