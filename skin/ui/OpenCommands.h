// The queued commands that create a built object natively inside its parent, light or native.
#pragma once

#include "core/events/ICommand.h"
#include "gui/ILightWidget.h"
#include "gui/IObject.h"

namespace Zindel::SkinEngine
{

namespace OpenCommandsDetail
{

// Inside the light widget's host, at the light widget's place.
inline bool CreateIn(GUI::IChildCreate& child, GUI::ILightWidget& parent)
{
    return child.CreateInLightWidget(parent);
}

inline bool CreateIn(GUI::IChildCreate& child, GUI::IWidget& parent)
{
    return child.CreateInWidget(parent);
}

} // namespace OpenCommandsDetail

// Creates a window-like child (a tooltip) in its parent: a light widget (TParent = GUI::ILightWidget) or
// a native widget (TParent = GUI::IWidget). Neither is owned; both must outlive the command.
template <class TParent>
class TOpenWindowCommand : public Core::ICommand
{
public:
    TOpenWindowCommand(GUI::IChildCreate& child, TParent& parent) : m_child(&child), m_parent(&parent) {}
    void Execute() override { OpenCommandsDetail::CreateIn(*m_child, *m_parent); }

private:
    GUI::IChildCreate* m_child;
    TParent* m_parent;
};

// Creates a native widget in its parent, then puts its view back into the parent view directly above the
// reference's view: the view of the widget whose element closed before this one, so that native views
// stack in document order. Without a reference the view stays where its creation put it. Nothing is
// owned.
template <class TParent>
class TOpenWidgetCommand : public Core::ICommand
{
public:
    TOpenWidgetCommand(GUI::ICreatableWidget& child, TParent& parent, GUI::IWidget* reference)
        : m_child(&child), m_parent(&parent), m_reference(reference)
    {
    }
    void Execute() override
    {
        OpenCommandsDetail::CreateIn(*m_child, *m_parent);
        // A child whose creation failed has no view, and placing it then does nothing.
        if (m_reference != nullptr)
        {
            m_child->PlaceRelativeTo(*m_reference);
        }
    }

private:
    GUI::ICreatableWidget* m_child;
    TParent* m_parent;
    GUI::IWidget* m_reference;
};

} // namespace Zindel::SkinEngine
