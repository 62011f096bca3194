// The one container view that the plug-in places into a host's view, so that its own widgets never touch
// the host's view.
#pragma once

#include "gui/osx/CWidget.h"

namespace Zindel::GUI
{

// Closing destroys the view only (DestroySystemObject); the object stays for the next opening, which
// either moves the view to the new host view or creates it again. GUI thread only.
class CIsolationWidget : public CWidget
{
public:
    CIsolationWidget() = default;
    ~CIsolationWidget() override = default;

    // An NSView-based view ("CWidget") inside the parent widget's view.
    bool CreateNativeView(IWidget& parent) override;
    // The same inside a raw native view (the host's); false for nil or a handle that is not a view.
    bool CreateInSystemView(void* hostView);
};

} // namespace Zindel::GUI
