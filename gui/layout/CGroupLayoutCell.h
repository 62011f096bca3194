// The group cell: children in a row, in a column or stacked on each other.
// GUI thread only, like every cell; a published property that changes a group reaches it there.
#pragma once

#include "gui/layout/CBaseGroupLayoutCell.h"

#include <list>

namespace Zindel::Layout
{

class CGroupLayoutCell : public CBaseGroupLayoutCell
{
public:
    // layoutType is an ELayoutType.
    CGroupLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int spacing, int layoutType);
    CGroupLayoutCell(const CGroupLayoutCell&) = delete;
    CGroupLayoutCell& operator=(const CGroupLayoutCell&) = delete;
    // Deletes the owned children; the others are left as they are.
    ~CGroupLayoutCell() override;

    ILayoutOptions* AddChild(ILayoutCell* child, const ILayoutOptions& options, int owned) override;
    void RemoveChild(ILayoutCell* child, bool destroy) override;
    void SetInsertAfter(ILayoutCell* child) override;
    ILayoutCell* GetInsertAfter() const override;
    // Clears every child, deletes the owned ones and forgets them all.
    void Clear() override;
    // The children first, so that their relayouts only mark this cell while its own layout is off.
    void EnableLayout(bool enable) override;
    void PlaceAt(const Core::C2DPoint& position) override;
    void ComputeContentSize(bool updateChildren) override;

    void SetSpacing(int spacing);
    int GetSpacing() const { return m_spacing; }
    void SetLayoutType(int layoutType);
    int GetLayoutType() const { return m_layoutType; }

private:
    using TEntries = std::list<SEntry>;

    // A child takes part in the layout when its own display flag is on.
    static bool TakesPart(const SEntry& entry) { return entry.cell != nullptr && entry.cell->GetDisplay(); }

    void ComputeLine(bool updateChildren, bool horizontal);
    void ComputeStack(bool updateChildren);
    // Each returns false when the children changed under it.
    bool ApplyRelativeSizes(float& flexTotal);
    bool ApplyFlex(float flexTotal);
    // Each stops when the children change under it.
    void PlaceLine(const Core::C2DPoint& position, bool horizontal);
    void PlaceStack(const Core::C2DPoint& position);
    Core::C2DPoint ChildPosition(const SEntry& entry, const Core::C2DPoint& position) const;

    TEntries m_entries;
    TEntries::iterator m_insert;
    int m_spacing;
    int m_layoutType;
};

} // namespace Zindel::Layout
