// The child-widget iterator over a view's subviews.
#include "gui/osx/CWidgetIterator.h"

#include "gui/osx/CWidgetAdapter.h"
#include "gui/osx/OSXGUIUtils.h"
#include "platform/AppKit/AppKit.h"
#include "platform/objc/message.h"

#include <algorithm>

namespace Zindel::GUI
{

namespace
{

// The view's subviews (an NSArray) and their count; nil and 0 without a view.
id Subviews(const IWidget& widget, long& count)
{
    const id view = OSXGUIUtils::AsNSView(widget.GetSystemHandle());
    const id subviews = ZindelSend<id>(view, sel_registerName("subviews"));
    count = static_cast<long>(ZindelSend<NSUInteger>(subviews, sel_registerName("count")));
    return subviews;
}

} // namespace

bool CWidgetIterator::IsEnd() const
{
    return m_current == nullptr;
}

void CWidgetIterator::Reset()
{
    m_current = nullptr;
    m_index = -1;
}

void CWidgetIterator::First()
{
    MoveTo(0);
}

void CWidgetIterator::Next()
{
    MoveTo(m_index + 1);
}

const IWidget* CWidgetIterator::GetCurrent() const
{
    return m_current;
}

IWidget* CWidgetIterator::GetCurrent()
{
    return m_current;
}

void CWidgetIterator::Last()
{
    long count = 0;
    Subviews(m_widget, count);
    MoveTo(count - 1);
}

void CWidgetIterator::Previous()
{
    MoveTo(m_index - 1);
}

void CWidgetIterator::MoveTo(long index)
{
    long count = 0;
    const id subviews = Subviews(m_widget, count);
    // One step outside the range at most, so that turning back reaches the nearest end at once.
    m_index = std::clamp(index, -1L, count);
    m_current = m_index >= 0 && m_index < count
                    ? CWidgetAdapter::GetAdapterForView(ZindelSend<id>(
                          subviews, sel_registerName("objectAtIndex:"), static_cast<NSUInteger>(m_index)))
                    : nullptr;
}

} // namespace Zindel::GUI
