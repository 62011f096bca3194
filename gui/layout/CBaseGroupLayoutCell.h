// What group and table cells share: margins, fit and fixed size, internal alignment and content size.
// GUI thread only, like every cell; a published property that changes a group reaches it there.
#pragma once

#include "core/events/TCommand.h"
#include "gui/layout/CLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/IGroupLayoutCell.h"

#include <memory>

namespace Zindel::Layout
{

class CBaseGroupLayoutCell : public CLayoutCell, public virtual IGroupLayoutCell
{
public:
    CBaseGroupLayoutCell(int hMargin, int vMargin);
    ~CBaseGroupLayoutCell() override = default;

    // The content size, or the fixed size along the axes that do not fit, when dirty.
    void UpdateSize() override;

    void SetInternalAlign(int hAlign, int vAlign) override;
    void SetInternalHAlign(int align) override;
    int GetInternalHAlign() const override { return m_internalHAlign; }
    void SetInternalVAlign(int align) override;
    int GetInternalVAlign() const override { return m_internalVAlign; }
    void SetFitWidth(bool fit) override;
    // Both fit flags at once.
    virtual void SetFitSize(bool fit);
    void SetFitHeight(bool fit) override;
    void SetFixedSize(const Core::C2DSize& size) override;
    bool IsFitWidth() const { return m_fitWidth; }
    bool IsFitHeight() const { return m_fitHeight; }
    void SetHMargin(int margin) override;
    int GetHMargin() const override { return m_hMargin; }
    void SetVMargin(int margin) override;
    int GetVMargin() const override { return m_vMargin; }

    // Stores the size the children need; updateChildren brings each child's own size up to date first.
    virtual void ComputeContentSize(bool updateChildren) = 0;
    const Core::C2DSize& GetContentSize() const { return m_contentSize; }

protected:
    // A child with its placement and whether the container deletes it.
    struct SEntry
    {
        SEntry(ILayoutCell* cell_, const ILayoutOptions& options_, int owned_);

        ILayoutCell* cell;
        CLayoutOptions options;
        int owned;
    };

    // The child's size as its container's content counts it: relative extents count as 0 while the
    // children are updated, since the container decides them only when it places them. False when the
    // children changed while the child updated its size: the entry may be gone.
    bool Measure(const SEntry& entry, bool updateChildren, Core::C2DSize& size) const;
    // The child's size with its relative extents taken from the box (the container less its margins).
    static Core::C2DSize RelativeSize(const SEntry& entry, const Core::C2DSize& box);
    // Gives the child the size when it differs, noting that in changed; false when the children changed
    // meanwhile, as for Measure.
    bool Resize(const SEntry& entry, const Core::C2DSize& size, bool& changed);
    // A float size truncated toward zero, held within int.
    static int ToPixels(double value);
    // The start of an extent aligned in room beginning at start: 0 keeps the margin at the start, 1
    // centres in the whole room, 2 keeps the margin at the end, and any other value gives 0.
    static int AlignedStart(int align, int start, int room, int extent, int margin);
    // Where a block of content starts inside a larger own extent.
    static int InternalOffset(int align, int own, int content);

    // Parents the child, follows its options and invalidates; returns the options to hand out.
    ILayoutOptions* Adopt(SEntry& entry);
    // Stops following the options; hands back an owned child to delete when asked to, so that it
    // dies once the container is consistent again.
    std::unique_ptr<ILayoutCell> Release(SEntry& entry, bool destroy);

    // Walks over the children call out (UpdateSize, SetSize, PlaceAt) and their listeners may add or
    // remove children meanwhile. Every such change is counted; a walk that sees the count move stops
    // at once, since the change invalidated the cell, which lays out again or stays dirty.
    void NoteStructureChange() { ++m_structure; }
    unsigned GetStructure() const { return m_structure; }
    bool StructureChangedSince(unsigned structure) const { return m_structure != structure; }

    void SetContentSize(const Core::C2DSize& size) { m_contentSize = size; }
    // Stores a different fixed size and marks the cell dirty without relaying out: for a cell that takes
    // its fixed size while it updates its size.
    void StoreFixedSize(const Core::C2DSize& size);

private:
    template <class T>
    void Store(T& field, const T& value);

    Core::TCommand<ILayoutCell> m_relayout;
    int m_hMargin;
    int m_vMargin;
    Core::C2DSize m_fixedSize;
    int m_internalHAlign = Core::Align::kHLeft;
    int m_internalVAlign = Core::Align::kVTop;
    bool m_fitWidth = true;
    bool m_fitHeight = true;
    Core::C2DSize m_contentSize;
    unsigned m_structure = 0;
};

} // namespace Zindel::Layout
