// The bounds tree of a light widget's children and the search for the opaque siblings above one of them.
#include "gui/CChildBoundsTree.h"

#include "gui/ILightWidget.h"

#include <algorithm>
#include <climits>

namespace Zindel::GUI
{

namespace
{

// Inverted bounds: left and top at the largest value, right and bottom at the smallest. A union
// with them changes nothing, and Meets never finds them overlapping anything.
constexpr CChildBoundsTree::SBounds kEmpty{LLONG_MAX, LLONG_MAX, LLONG_MIN, LLONG_MIN};

bool IsEmpty(const Core::C2DRectangle& rectangle)
{
    return rectangle.width <= 0 || rectangle.height <= 0;
}

// The smallest bounds holding both; Update builds each node from its two children with it.
CChildBoundsTree::SBounds Union(const CChildBoundsTree::SBounds& a, const CChildBoundsTree::SBounds& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Whether the bounds share an area with the (non-empty) rectangle. Subtracting a rectangle that shares none
// changes nothing, so a run of children whose bounds share none is skipped whole.
bool Meets(const CChildBoundsTree::SBounds& bounds, const Core::C2DRectangle& rectangle)
{
    // Computed in long long so that x + width cannot overflow int near the edges.
    const long long right = static_cast<long long>(rectangle.x) + rectangle.width;
    const long long bottom = static_cast<long long>(rectangle.y) + rectangle.height;
    return bounds.left < right && bounds.right > rectangle.x && bounds.top < bottom &&
           bounds.bottom > rectangle.y;
}

} // namespace

CChildBoundsTree::SBounds CChildBoundsTree::Unbounded()
{
    return {LLONG_MIN, LLONG_MIN, LLONG_MAX, LLONG_MAX};
}

CChildBoundsTree::SBounds CChildBoundsTree::Of(const Core::C2DRectangle& rectangle)
{
    if (IsEmpty(rectangle))
    {
        return kEmpty;
    }
    // Right and bottom are exclusive and computed in long long, matching Meets.
    return {rectangle.x, rectangle.y, static_cast<long long>(rectangle.x) + rectangle.width,
            static_cast<long long>(rectangle.y) + rectangle.height};
}

// The capacity is rounded up to a power of two starting from 4, so 5 gives 8 and 0 gives 4; every
// leaf then sits at the same depth of a full tree.
CChildBoundsTree::CChildBoundsTree(size_t capacity)
{
    while (m_capacity < capacity)
    {
        m_capacity *= 2;
    }
    // Node 0 is unused. Every leaf starts as kEmpty, so unused slots never draw the search into
    // them.
    m_nodes.assign(2 * m_capacity, kEmpty);
    m_children.assign(m_capacity, nullptr);
}

size_t CChildBoundsTree::Append(ILightWidget& child, const SBounds& bounds)
{
    // Nothing checks for a full tree here; callers test IsFull first.
    const size_t slot = m_used++;
    m_children[slot] = &child;
    Update(slot, bounds);
    return slot;
}

void CChildBoundsTree::SetBounds(size_t slot, const SBounds& bounds)
{
    Update(slot, bounds);
}

void CChildBoundsTree::Remove(size_t slot)
{
    m_children[slot] = nullptr;
    // The slot keeps its number, so later children keep theirs and the drawing order stays intact.
    Update(slot, kEmpty);
}

void CChildBoundsTree::Update(size_t slot, const SBounds& bounds)
{
    // Writes the leaf and then recomputes each ancestor up to the root, costing log2(capacity)
    // unions; the loop stops after node 1 because 1 / 2 is 0.
    size_t node = m_capacity + slot;
    m_nodes[node] = bounds;
    for (node /= 2; node >= 1; node /= 2)
    {
        m_nodes[node] = Union(m_nodes[2 * node], m_nodes[2 * node + 1]);
    }
}

void CChildBoundsTree::SubtractOpaqueAbove(size_t slot, Core::C2DRectangle& rectangle) const
{
    // Starting at slot + 1 covers only the children drawn later. With capacity 4 and slot 1, the
    // root splits into 0..1 and 2..3; 0..1 ends before 2 and is skipped whole, so only leaves 2
    // and 3 are visited.
    SubtractFrom(1, 0, m_capacity - 1, slot + 1, rectangle);
}

void CChildBoundsTree::SubtractFrom(size_t node, size_t first, size_t last, size_t from,
                                    Core::C2DRectangle& rectangle) const
{
    // Once empty the rectangle stays empty, and its parent drops it.
    if (last < from || IsEmpty(rectangle) || !Meets(m_nodes[node], rectangle))
    {
        return;
    }
    if (first == last)
    {
        const ILightWidget* sibling = m_children[first];
        if (sibling != nullptr && sibling->IsVisible() && !sibling->IsTransparent())
        {
            rectangle.Subtract(Core::C2DRectangle(sibling->GetPosition(), sibling->GetGraphics().GetSize()));
        }
        return;
    }
    // The left half goes before the right to keep drawing order. The rectangle shrinks between the
    // two calls, so the second call's checks can prune more.
    const size_t middle = first + (last - first) / 2;
    SubtractFrom(2 * node, first, middle, from, rectangle);
    SubtractFrom(2 * node + 1, middle + 1, last, from, rectangle);
}

} // namespace Zindel::GUI
