// The native widget whose contents the framework draws itself, in a plain NSView-based view.
#pragma once

#include "gui/osx/CWidget.h"

namespace Zindel::GUI
{

// Derived widgets give the graphics and targets. GUI thread only.
class CCustomWidget : public CWidget
{
public:
    // The option is stored and handed to the view's creation, which does not use it.
    explicit CCustomWidget(bool option = false) : m_option(option) {}
    ~CCustomWidget() override = default;

    bool GetOption() const { return m_option; }

    // An NSView-based view ("CWidget") inside the parent widget's view.
    bool CreateNativeView(IWidget& parent) override;

private:
    const bool m_option;
};

} // namespace Zindel::GUI
