// The drawable objects of a 3D scene: visibility, opacity, position, children drawn relative to their
// parent, and a change event that tells the viewer to redraw.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "skin/widgets/Vector3.h"

#include <memory>
#include <vector>

namespace Zindel::GUI::OpenGL
{

// Drawn with an OpenGL context current, on the GUI thread.
class I3DObject
{
public:
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    // The alpha of everything the object draws (not clamped).
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    // The translation of the object and its children.
    virtual void SetPosition(const VMath::Vector3<float>& position) = 0;
    // Draws the object and its visible children; the caller has checked that the object is visible.
    virtual void Draw() = 0;
    // The parent owns the child from then on; null is ignored.
    virtual void AddChild(I3DObject* child) = 0;
    // Notified when the object or a child changes in a way that needs a redraw.
    virtual Core::CEventProvider& GetChangedEvent() = 0;
    virtual ~I3DObject() = default;
};

// Visibility, opacity, position, change propagation and the children; derived objects draw their own
// geometry in DrawObject. An invisible object keeps its own changes and its subtree's from its parent,
// except that becoming invisible or visible and adding a child always notify.
class C3DObjectBase : public virtual I3DObject
{
public:
    C3DObjectBase() = default;
    C3DObjectBase(const C3DObjectBase&) = delete;
    C3DObjectBase& operator=(const C3DObjectBase&) = delete;
    // Deletes the children.
    ~C3DObjectBase() override;

    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_visible; }
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_opacity; }
    void SetPosition(const VMath::Vector3<float>& position) override;
    void Draw() override;
    void AddChild(I3DObject* child) override;
    Core::CEventProvider& GetChangedEvent() override { return m_changedEvent; }

    // Notifies the change event while the object is visible.
    void NotifyChanged();

protected:
    virtual void DrawObject() = 0;

    // Runs NotifyChanged; the concrete objects connect it to the events of what they show.
    Core::TCommand<C3DObjectBase>& GetChangeForwarder() { return m_changeForwarder; }

private:
    Core::TCommand<C3DObjectBase> m_changeForwarder{*this, &C3DObjectBase::NotifyChanged};
    float m_opacity = 1.0f;
    bool m_visible = true;
    VMath::Vector3<float> m_position;
    Core::CEventProvider m_changedEvent;
    std::vector<std::unique_ptr<I3DObject>> m_children;
};

// Draws nothing itself: the root of a scene, holding the other objects.
class C3DCompositeObject : public C3DObjectBase
{
protected:
    void DrawObject() override {}
};

} // namespace Zindel::GUI::OpenGL
