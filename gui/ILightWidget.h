// The interface of a windowless widget: it paints through a graphics object inside a tree whose root a
// native widget hosts.
#pragma once

#include "core/capture/TIValue.h"
#include "core/containers/TStd2WaysIterator.h"
#include "core/graphics/I2DGraphics.h"
#include "gui/IObject.h"

namespace Zindel::GUI
{

class IInputManager;
class IKeyboardTarget;
class IMouseTarget;

// A widget's position is relative to its parent light widget, or to the host widget for the root; its
// size is the size of its graphics.
class ILightWidget : public virtual IWidgetBase
{
public:
    // Null when the tree is not hosted.
    virtual IWidget* GetHostWidget() const = 0;
    virtual IInputManager* GetInputManager() const = 0;
    // Makes the widget the root of a hosted tree.
    virtual void SetHost(IWidget* host, IInputManager* inputManager) = 0;
    virtual ILightWidget* GetParent() const = 0;
    // Null: no parent.
    virtual void SetParent(ILightWidget* parent, bool owned) = 0;
    // Appends on top; an owned child is deleted by its parent.
    virtual void AddChild(ILightWidget& child, bool owned) = 0;
    // Answers whether the parent owned the child; the child stays alive.
    virtual bool RemoveChild(ILightWidget& child) = 0;
    // Deletes the owned children.
    virtual void RemoveAllChildren() = 0;
    // In drawing order, bottom first; the caller deletes it.
    virtual Containers::TI2WaysIterator<ILightWidget>* CreateChildrenIterator() = 0;
    virtual Graphics::I2DGraphics& GetGraphics() = 0;
    virtual const Graphics::I2DGraphics& GetGraphics() const = 0;
    // Paints the widget together with its children.
    virtual Graphics::I2DGraphics& GetRecursiveGraphics() = 0;
    // Where the adapter delivers keyboard and mouse events, in the widget's coordinates.
    virtual IKeyboardTarget& GetInputKeyboardTarget() = 0;
    virtual IMouseTarget& GetInputMouseTarget() = 0;
    virtual Core::TIConstValue<IWidgetBase::EWidgetState>& GetState() = 0;
    // Paints through a kept offscreen image.
    virtual void SetCached(bool cached) = 0;
    virtual bool IsCached() const = 0;
    ~ILightWidget() override = default;
};

} // namespace Zindel::GUI
