// The iterator over a native widget's child widgets, in the order of its view's subviews, both ways.
#pragma once

#include "core/containers/TIConstIterator.h"
#include "gui/IObject.h"

namespace Zindel::GUI
{

// Reads the subviews afresh at each move, so it never holds a view that went away. A subview without a
// toolkit widget is adopted: it answers its widget adapter. The widget must outlive the iterator.
class CWidgetIterator : public Containers::TIIterator<IWidget>
{
public:
    explicit CWidgetIterator(IWidget& widget) : m_widget(widget) {}
    CWidgetIterator(const CWidgetIterator&) = delete;
    CWidgetIterator& operator=(const CWidgetIterator&) = delete;

    // True when there is no current child.
    bool IsEnd() const override;
    // No current child; the next Next starts at the first.
    void Reset() override;
    void First() override;
    // Past the last child it stays past the end.
    void Next() override;
    const IWidget* GetCurrent() const override;
    IWidget* GetCurrent() override;
    void Last();
    // Before the first child it stays before the first.
    void Previous();

    // Aliases of the names that some callers use.
    bool IsDone() const { return IsEnd(); }
    void Clear() { Reset(); }

private:
    void MoveTo(long index);

    IWidget& m_widget;
    IWidget* m_current = nullptr;
    long m_index = -1;
};

} // namespace Zindel::GUI
