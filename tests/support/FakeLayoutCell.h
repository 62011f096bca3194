// A leaf layout cell standing in for a widget's: it wants a size of its own and records its placements.
#pragma once

#include "gui/layout/CLayoutCell.h"

#include <functional>
#include <utility>

namespace ZindelTesting
{

// Its size after UpdateSize is its wanted size, whatever a container gave it before, as a widget's
// smallest size would be.
class CFakeLayoutCell : public Zindel::Layout::CLayoutCell
{
public:
    explicit CFakeLayoutCell(Zindel::Core::C2DSize wanted = {}, int* destroyed = nullptr)
        : m_wanted(wanted), m_destroyed(destroyed)
    {
    }
    ~CFakeLayoutCell() override
    {
        if (m_destroyed != nullptr)
        {
            ++*m_destroyed;
        }
    }

    // As a widget whose content changed: a new wanted size, then a relayout.
    void Want(Zindel::Core::C2DSize wanted)
    {
        m_wanted = wanted;
        InvalidateLayout();
    }

    void UpdateSize() override
    {
        if (!IsDirty())
        {
            return;
        }
        ++updates;
        SetSize(m_wanted);
        ClearDirty();
    }
    void PlaceAt(const Zindel::Core::C2DPoint& position) override
    {
        StorePosition(position);
        ++placements;
        if (onPlace)
        {
            // Moved out first: the action may delete this cell.
            std::function<void()> action = std::exchange(onPlace, nullptr);
            action();
        }
    }
    void Clear() override { ++clears; }

    int updates = 0;
    int placements = 0;
    int clears = 0;
    // Runs once, at the next placement.
    std::function<void()> onPlace;

private:
    Zindel::Core::C2DSize m_wanted;
    int* m_destroyed;
};

} // namespace ZindelTesting
