// The interface of layout cells with children: groups and tables.
// GUI thread only, like every cell; a published property that changes a group reaches it there.
#pragma once

#include "core/geometry/C2DSize.h"
#include "core/utilities/TEnumRange.h"
#include "gui/layout/ILayoutCell.h"
#include "gui/layout/ILayoutOptions.h"

namespace Zindel::Layout
{

enum ELayoutType : int
{
    kLayoutHorizontal = 0,
    kLayoutVertical = 1,
    kLayoutStack = 2,
};

class IGroupLayoutCell : public virtual ILayoutCell
{
public:
    ~IGroupLayoutCell() override = default;

    // Inserts the child at the insertion point with a copy of the options' values; with owned 1 the
    // container deletes the child when it removes, clears or is destroyed with it. Returns the stored
    // options, through which the child's placement changes later, or null when nothing was added.
    virtual ILayoutOptions* AddChild(ILayoutCell* child, const ILayoutOptions& options, int owned) = 0;
    // The child's parent pointer stays as it is; an owned child is deleted only with destroy.
    virtual void RemoveChild(ILayoutCell* child, bool destroy) = 0;
    // Null: before the first child.
    virtual void SetInsertAfter(ILayoutCell* child) = 0;
    // The child behind which the next child goes, or null.
    virtual ILayoutCell* GetInsertAfter() const = 0;
    // Fitting takes the content's extent; otherwise the fixed size's.
    virtual void SetFitWidth(bool fit) = 0;
    virtual void SetFitHeight(bool fit) = 0;
    virtual void SetFixedSize(const Core::C2DSize& size) = 0;
    // Where the block of children goes when the cell is larger than its content.
    virtual void SetInternalAlign(int hAlign, int vAlign) = 0;
    virtual void SetInternalHAlign(int align) = 0;
    virtual int GetInternalHAlign() const = 0;
    virtual void SetInternalVAlign(int align) = 0;
    virtual int GetInternalVAlign() const = 0;
    // Pixels kept free at both ends of the axis.
    virtual void SetHMargin(int margin) = 0;
    virtual int GetHMargin() const = 0;
    virtual void SetVMargin(int margin) = 0;
    virtual int GetVMargin() const = 0;
};

} // namespace Zindel::Layout

namespace Zindel::Core
{

template <>
struct TEnumRange<Layout::ELayoutType>
{
    static constexpr auto kFirst = Layout::kLayoutHorizontal;
    static constexpr auto kLast = Layout::kLayoutStack;
};

} // namespace Zindel::Core
