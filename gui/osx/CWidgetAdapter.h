// The widget that a native view made elsewhere (the host's view, a window's content view) becomes, so
// that toolkit widgets can live inside it.
#pragma once

#include "core/events/ICommand.h"
#include "gui/IObjectAdapter.h"
#include "gui/osx/CWidgetBase.h"

namespace Zindel::GUI
{

// Adopts its view by switching the view's class to a run-time subclass of the view's own class that
// routes Cocoa's messages to the widget, and records the view in the process's registry of adopted views.
// The view gets its own class back when the adapter is released (at the module's exit, through the exit
// command list, which owns the adapter until then) or when the view is deallocated (the adapter then
// deletes itself). GUI thread only; the registry may be asked from any thread.
class CWidgetAdapter : public CWidgetBase, public IObjectAdapter, private Core::ICommand
{
public:
    // The toolkit widget of the view: the widget the view belongs to, its adapter when it was adopted
    // before, else a new adapter. Null for null and for a handle that is not a view. Callers never delete
    // what they get.
    static IWidget* GetAdapterForView(void* view);

    // Adopts the view, unless it is not a view or already belongs to a toolkit widget: the adapter then
    // has no view. Listed in the exit command list, which owns it from here on.
    explicit CWidgetAdapter(void* view);
    // A view still held is handed back first, so the host's view stays where it is, with its own class.
    ~CWidgetAdapter() override;

    // Hands the view back: tracking stops, the view's own class comes back, the registry forgets it and
    // so does the adapter. Nothing without a view.
    void HandBack();
    void ReleaseObject() override;

    // An adopted view draws itself.
    void SetOffscreenMode(int mode) override;

protected:
    // The view is being deallocated by its owner: it gets its own class back and its own dealloc runs,
    // then the adapter deletes itself.
    void OnNativeDealloc(INativeEvent& event) override;

private:
    // What the exit command list runs before it destroys the adapter.
    void Execute() override;

    void Adopt(void* view);
    // Takes the adapter out of the exit command list, which then no longer owns it.
    void Unlist();
};

} // namespace Zindel::GUI
