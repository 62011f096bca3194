// The queued commands that create a built object natively inside its parent, light or native.
#pragma once

#include "core/events/ICommand.h"
#include "gui/ILightWidget.h"
#include "gui/IObject.h"

namespace Zindel::SkinEngine
{

// Creates the child in its parent: a light widget (TParent = GUI::ILightWidget) or a native widget
// (TParent = GUI::IWidget). Neither is owned.
template <class TParent>
class TOpenWindowCommand : public Core::ICommand
{
public:
    TOpenWindowCommand(GUI::IChildCreate& child, TParent& parent) : m_child(child), m_parent(parent) {}
    void Execute() override { Create(m_child, m_parent); }

    static bool Create(GUI::IChildCreate& child, GUI::ILightWidget& parent)
    {
        return child.CreateInLightWidget(parent);
    }
    static bool Create(GUI::IChildCreate& child, GUI::IWidget& parent)
    {
        return child.CreateInWidget(parent);
    }

private:
    GUI::IChildCreate& m_child;
    TParent& m_parent;
};

// Creates the widget in its parent, then stacks its view directly above the view of the widget whose
// element closed before it, when there was one.
template <class TParent>
class TOpenWidgetCommand : public Core::ICommand
{
public:
    TOpenWidgetCommand(GUI::ICreatableWidget& child, TParent& parent, GUI::IWidget* previous)
        : m_child(child), m_parent(parent), m_previous(previous)
    {
    }
    void Execute() override
    {
        TOpenWindowCommand<TParent>::Create(m_child, m_parent);
        if (m_previous != nullptr)
        {
            m_child.PlaceRelativeTo(*m_previous);
        }
    }

private:
    GUI::ICreatableWidget& m_child;
    TParent& m_parent;
    GUI::IWidget* m_previous;
};

} // namespace Zindel::SkinEngine
