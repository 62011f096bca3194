// A tab view whose pages are other widgets.
#pragma once

#include "gui/osx/CWidget.h"

namespace Zindel::GUI::Widgets
{

class CTabWidget : public CWidget
{
public:
    // 200 x 200, can take the focus.
    CTabWidget();

    bool CreateNativeView(IWidget& parent) override;

    // Puts the page's view (which must exist) on a new tab with the label, and the page at (0, 0). The
    // first tab is selected; later ones leave the selection alone. Nothing without a view of either.
    void AddTab(IWidget& page, const char* label);
    // Removes every tab; nothing without a view.
    void RemoveAllTabs();
};

} // namespace Zindel::GUI::Widgets
