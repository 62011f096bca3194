// The common part of the 3D objects: their state, the change propagation and the drawing of the children.
#include "skin/widgets/I3DObject.h"

#include "platform/OpenGL/GLFunctions.h"

namespace Zindel::GUI::OpenGL
{

C3DObjectBase::~C3DObjectBase()
{
    // Each child is disconnected from the forwarder before reset destroys it, while its event
    // still exists.
    for (auto& child : m_children)
    {
        child->GetChangedEvent().Disconnect(m_changeForwarder);
        child.reset();
    }
}

void C3DObjectBase::SetVisible(bool visible)
{
    if (visible == m_visible)
    {
        return;
    }
    m_visible = visible;
    // This notifies directly rather than through NotifyChanged, so hiding an object is reported
    // even though it is now invisible.
    m_changedEvent.Notify();
}

void C3DObjectBase::SetOpacity(float opacity)
{
    if (opacity == m_opacity)
    {
        return;
    }
    m_opacity = opacity;
    NotifyChanged();
}

void C3DObjectBase::SetPosition(const VMath::Vector3<float>& position)
{
    m_position = position;
    NotifyChanged();
}

void C3DObjectBase::Draw()
{
    const ZindelGLFunctions& gl = ZindelGL();
    // The translation is pushed and popped around the object and its children, so children are
    // placed relative to this position and siblings are not shifted; hidden children are skipped.
    gl.glPushMatrix();
    gl.glTranslatef(m_position.x, m_position.y, m_position.z);
    DrawObject();
    for (const auto& child : m_children)
    {
        if (child->IsVisible())
        {
            child->Draw();
        }
    }
    gl.glPopMatrix();
}

void C3DObjectBase::AddChild(I3DObject* child)
{
    if (child == nullptr)
    {
        return;
    }
    // The child's changes are forwarded up through this object, which keeps the child until the
    // destructor releases it.
    child->GetChangedEvent().Connect(m_changeForwarder);
    m_children.emplace_back(child);
    m_changedEvent.Notify();
}

void C3DObjectBase::NotifyChanged()
{
    // Changes of an invisible object are not reported, because Draw skips invisible children and
    // nothing it would draw shows.
    if (m_visible)
    {
        m_changedEvent.Notify();
    }
}

} // namespace Zindel::GUI::OpenGL
