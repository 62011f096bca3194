// The part every layout cell shares: size, position, parent, display and the relayout protocol.
// GUI thread only: cells are built with the skin, and laid out, drawn and destroyed with their window.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/flags/CDirty.h"
#include "gui/layout/ILayoutCell.h"

namespace Zindel::Layout
{

// Each cell kind defines Clear, UpdateSize and PlaceAt. A new cell is dirty, displayed, without a
// parent and with layout off. Destroying a cell does not detach it from its parent.
class CLayoutCell : public virtual ILayoutCell
{
public:
    CLayoutCell();
    CLayoutCell(const CLayoutCell&) = delete;
    CLayoutCell& operator=(const CLayoutCell&) = delete;
    ~CLayoutCell() override = default;

    Core::C2DSize GetSize() const override { return m_size; }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChanged; }
    // Stores a different size, marks the cell dirty and notifies; it does not relay out.
    void SetSize(const Core::C2DSize& size) override;
    void Layout(const Core::C2DPoint& position) override;
    void UpdatePosition() override;
    bool HasParent() const override { return m_parent != nullptr; }
    void SetParent(IGroupLayoutCell* parent) override { m_parent = parent; }
    void DetachFromParent() override;
    void SetDisplay(bool display) override;
    bool GetDisplay() const override { return m_display; }
    bool IsDisplayed() const override;
    void EnableLayout(bool enable) override;
    bool IsLayoutEnabled() const override { return m_layoutEnabled; }
    void InvalidateLayout() override;

    // The top-left corner of the last placement.
    const Core::C2DPoint& GetPosition() const { return m_position; }
    bool IsDirty() const { return m_dirty.IsDirty(); }

protected:
    // For PlaceAt.
    void StorePosition(const Core::C2DPoint& position) { m_position = position; }
    // For UpdateSize, once the size is up to date.
    void ClearDirty() { m_dirty.ClearDirty(); }
    // Marks the size as out of date without relaying out.
    void MarkDirty() { m_dirty.SetDirty(); }

private:
    Core::CDirty m_dirty;
    Core::C2DPoint m_position;
    Core::C2DSize m_size;
    IGroupLayoutCell* m_parent = nullptr;
    Core::CEventProvider m_sizeChanged;
    bool m_layoutEnabled = false;
    bool m_display = true;
    // Set by a display change, so that the next relayout places the parent again even at the same size.
    bool m_displayChanged = false;
};

} // namespace Zindel::Layout
