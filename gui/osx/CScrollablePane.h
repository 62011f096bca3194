// A scroll view that shows one content widget with its top-left corner at the pane's top-left.
#pragma once

#include "core/ownership/TOwnership.h"
#include "gui/CInputTargets.h"
#include "gui/osx/CWidget.h"

namespace Zindel::GUI::Widgets
{

class CScrollablePane : public CWidget, public CMouseTarget, public CKeyboardTarget
{
public:
    // Scrolls 1 point per arrow click; no content.
    CScrollablePane();
    ~CScrollablePane() override;

    CScrollablePane(const CScrollablePane&) = delete;
    CScrollablePane& operator=(const CScrollablePane&) = delete;

    // A scroll view whose clip view is flipped, with scrollers hidden while the content fits.
    bool CreateNativeView(IWidget& parent) override;

    // Destroys the content held before when the pane owned it, then shows the new one (null clears the
    // pane). Before the pane has its view the content is only kept.
    void SetContent(IWidget* content, bool owned);
    IWidget* GetContent() const { return m_content.Get(); }

    // Points scrolled per arrow click.
    void SetHorizontalLineScroll(int points);
    void SetVerticalLineScroll(int points);
    void SetHasHorizontalScroller(bool has);
    void SetHasVerticalScroller(bool has);

private:
    int m_horizontalLineScroll = 1;
    int m_verticalLineScroll = 1;
    Core::TOwnership<IWidget> m_content;
};

} // namespace Zindel::GUI::Widgets
