// The light widget's tree, flags, invalidation and focus.
#include "gui/CLightWidget.h"

#include "gui/CResourcesManager.h"
#include "gui/ICursor.h"
#include "gui/IInputManager.h"

#include <cmath>

namespace Zindel::GUI
{

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

namespace
{

C2DRectangle RectangleOf(const ILightWidget& widget)
{
    // This is the area the widget covers in its parent's coordinates: its position there and its
    // graphics' size.
    return C2DRectangle(widget.GetPosition(), widget.GetGraphics().GetSize());
}

// For a parent of another kind, which keeps no bounds: its children walked from the widget onwards, the
// widget found from the front, where the latest added are.
void SubtractOpaqueSiblingsAbove(ILightWidget& parent, const ILightWidget& widget, C2DRectangle& rectangle)
{
    std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> siblings(parent.CreateChildrenIterator());
    // The loop body is empty. It searches from the back end, where the latest-added children lie,
    // and stops on the widget or once it has passed the front.
    for (siblings->Last(); !siblings->IsDone() && siblings->GetCurrent() != &widget; siblings->Previous())
    {
    }
    // When the widget is not among the parent's children, nothing is subtracted.
    if (siblings->IsDone())
    {
        return;
    }
    // Children after the widget in the list are drawn above it. For children A, B, C with the
    // widget A, only B and C are checked.
    for (siblings->Next(); !siblings->IsDone(); siblings->Next())
    {
        const ILightWidget* sibling = siblings->GetCurrent();
        // A hidden or transparent sibling lets the damage show through, so it takes nothing out.
        if (sibling->IsVisible() && !sibling->IsTransparent())
        {
            rectangle.Subtract(RectangleOf(*sibling));
        }
    }
}

} // namespace

CLightWidget::CLightWidget() : m_cursor(CResourcesManager::CreateSystemCursor(0)) {}

CLightWidget::~CLightWidget()
{
    // Only a root repaints its children's area as it dies. Below it, the parent repainted this widget's whole
    // area when it let it go, and may itself be dying, past the point where its graphics can be asked for.
    RemoveChildren(m_parent == nullptr);
    // Each child was already cleaned out of the manager as it left, through its own SetParent or
    // destructor, so this call only covers this widget.
    ForgetInput(GetInputManager(), true);
}

void CLightWidget::ConnectGraphicsEvents()
{
    Graphics::I2DGraphics& graphics = GetGraphics();
    graphics.GetRedrawRequestEvent().Connect(m_invalidateRectCommand);
    graphics.GetSizeChangedEvent().Connect(m_invalidateCommand);
    // The flag is set before the parent is told, because BoundsOf returns Unbounded while it is
    // false; only now does the parent switch to the real rectangle.
    m_graphicsConnected = true;
    TellParentBounds();
}

void CLightWidget::DisconnectGraphicsEvents()
{
    Graphics::I2DGraphics& graphics = GetGraphics();
    graphics.GetRedrawRequestEvent().Disconnect(m_invalidateRectCommand);
    graphics.GetSizeChangedEvent().Disconnect(m_invalidateCommand);
    // Once the flag is cleared, the parent goes back to searching this child everywhere, since its
    // size can no longer be followed.
    m_graphicsConnected = false;
    TellParentBounds();
}

void CLightWidget::OnGraphicsSizeChanged()
{
    // The parent's tree gets the new size before the repaint is worked out.
    TellParentBounds();
    Invalidate();
}

void CLightWidget::UpdateState()
{
    // Disabled wins over mouse-over, which wins over focus. For example, an enabled, focused
    // widget under the pointer reads kMouseOver.
    IWidgetBase::EWidgetState state = IWidgetBase::kNormal;
    if (!IsEnabled())
    {
        state = IWidgetBase::kDisabled;
    }
    else if (IsMouseOver())
    {
        state = IWidgetBase::kMouseOver;
    }
    else if (HasFocus())
    {
        state = IWidgetBase::kFocused;
    }
    m_state.SetValue(state);
}

void CLightWidget::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    UpdateState();
    m_enabledChangedEvent.Notify();
}

void* CLightWidget::GetSystemWindow() const
{
    const IWidget* host = GetHostWidget();
    return host != nullptr ? host->GetSystemWindow() : nullptr;
}

void CLightWidget::Show(bool show)
{
    if (show == m_shown)
    {
        return;
    }
    if (show)
    {
        m_shown = true;
        TellParentBounds();
        Invalidate();
    }
    else
    {
        // The repaint runs while the widget is still shown; afterwards IsShown would be false and
        // InvalidateRect would return at once.
        Invalidate();
        m_shown = false;
        // The parent is told after the flag changes, since HidesBelow reads m_shown; a hidden
        // child drops out of its parent's search.
        TellParentBounds();
    }
    m_visibleChangedEvent.Notify();
}

bool CLightWidget::IsShown() const
{
    const IWidget* host = GetHostWidget();
    return m_shown && host != nullptr && host->IsShown();
}

void CLightWidget::SetPosition(const C2DPoint& position)
{
    if (position == m_position)
    {
        return;
    }
    // IsShown is read once. The old area is repainted, the parent's bounds are updated, then the
    // new area is repainted. A 20x20 widget moved from (0,0) to (10,0) invalidates x 0..20 and
    // then x 10..30 of its parent.
    const bool shown = IsShown();
    if (shown)
    {
        Invalidate();
    }
    m_position = position;
    TellParentBounds();
    if (shown)
    {
        Invalidate();
    }
    m_positionChangedEvent.Notify();
}

void CLightWidget::Move(const C2DPoint& delta)
{
    if (delta.x == 0 && delta.y == 0)
    {
        return;
    }
    C2DPoint position = m_position;
    position += delta;
    SetPosition(position);
}

void CLightWidget::BringToFront()
{
    ILightWidget* parent = m_parent;
    if (parent == nullptr)
    {
        return;
    }
    // Removing the widget and adding it again puts it at the end of the list, which is drawn last.
    // RemoveChild's return value carries the owned flag over, and the flag set here stops both
    // nested SetParent calls from dropping focus and capture while the manager is briefly null.
    m_bringingToFront = true;
    const bool owned = parent->RemoveChild(*this);
    parent->AddChild(*this, owned);
    m_bringingToFront = false;
    if (IsShown())
    {
        Invalidate();
    }
}

bool CLightWidget::IsTransparent() const
{
    // An opacity above 1 is stored as given and counts as opaque.
    return GetGraphics().IsTransparent() || m_opacity < 1.0f;
}

void CLightWidget::SetFocus(bool focus)
{
    IInputManager* manager = GetInputManager();
    if (manager == nullptr)
    {
        return;
    }
    if (focus)
    {
        manager->SetFocus(this);
    }
    else if (manager->GetFocus() == this)
    {
        manager->SetFocus(nullptr);
    }
}

bool CLightWidget::HasFocus() const
{
    const IInputManager* manager = GetInputManager();
    return manager != nullptr && manager->GetFocus() == static_cast<const ILightWidget*>(this);
}

void CLightWidget::SetOpacity(float opacity)
{
    // A value that is not a number would compare unequal forever and has no alpha to draw with.
    if (std::isnan(opacity) || opacity == m_opacity)
    {
        return;
    }
    m_opacity = opacity;
    // Opacity changes IsTransparent, and so whether this widget hides its siblings below.
    TellParentBounds();
    if (IsShown())
    {
        Invalidate();
    }
    m_opacityChangedEvent.Notify();
}

void CLightWidget::SetAutoFocus(bool autoFocus)
{
    if (autoFocus == m_inputMouseTarget.IsAutoFocus())
    {
        return;
    }
    m_inputMouseTarget.SetAutoFocusFlag(autoFocus);
    // Turning auto focus on while the pointer is already over the widget takes focus at once,
    // without the key-window check that entering makes.
    if (autoFocus && m_inputMouseTarget.IsMouseOver())
    {
        SetFocus(true);
    }
}

bool CLightWidget::HitTest(const C2DPoint& point)
{
    // Only the widget's own graphics are tested, not its children.
    return GetGraphics().HitTest(point);
}

void CLightWidget::InvalidateRect(const C2DRectangle& rectangle)
{
    // A drawer that turns opaque or transparent asks to be redrawn: the parent learns whether this widget
    // now hides its siblings below.
    if (m_boundsKeeper != nullptr && HidesBelow() != m_hidingTold)
    {
        TellParentBounds();
    }
    // Empty or negative sizes and hidden widgets stop here, after the bounds check above has run.
    if (rectangle.width <= 0 || rectangle.height <= 0 || !IsShown())
    {
        return;
    }
    if (m_parent != nullptr)
    {
        C2DRectangle inParent = rectangle;
        inParent.x += m_position.x;
        inParent.y += m_position.y;
        // The rectangle is moved into the parent's coordinates and clipped to the parent's size.
        // For example, (0,0,20,10) on a widget at (90,0) in a 100x100 parent becomes (90,0,10,10).
        // An empty result makes the parent's call return early.
        inParent = inParent.GetIntersection(C2DRectangle(C2DPoint(), m_parent->GetGraphics().GetSize()));
        // Opaque siblings drawn above this widget hide part of the damage, taken in drawing order.
        if (m_boundsKeeper != nullptr && static_cast<ILightWidget*>(m_boundsKeeper) == m_parent)
        {
            // Only a parent of this class that keeps this widget's bounds can answer from its
            // tree; for any other parent, the siblings are walked.
            m_boundsKeeper->SubtractOpaqueAbove(*this, inParent);
        }
        else
        {
            SubtractOpaqueSiblingsAbove(*m_parent, *this, inParent);
        }
        m_parent->InvalidateRect(inParent);
    }
    else if (m_host != nullptr)
    {
        m_host->InvalidateRect(rectangle);
    }
    // Listeners receive the rectangle as given, unclipped, in this widget's coordinates.
    m_invalidateRectEvent.Notify(rectangle);
    m_invalidatedEvent.Notify();
}

void CLightWidget::Invalidate()
{
    InvalidateRect(C2DRectangle(C2DPoint(), GetGraphics().GetSize()));
}

void CLightWidget::SetCursor(const ICursor* cursor)
{
    // The widget keeps its own clone of the cursor; null clears it, and GetCursor then returns
    // null.
    m_cursor.reset(cursor != nullptr ? cursor->Clone() : nullptr);
}

C2DPoint CLightWidget::GetWindowPosition() const
{
    // The positions up the chain of parents are added together. A widget at (5,5) in a parent at
    // (10,20) under a root at (0,0) yields (15,25).
    C2DPoint position = m_position;
    for (const ILightWidget* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        position += ancestor->GetPosition();
    }
    return position;
}

IWidget* CLightWidget::GetHostWidget() const
{
    // The host and the manager belong to the root and are reached through the parents.
    return m_parent != nullptr ? m_parent->GetHostWidget() : m_host;
}

IInputManager* CLightWidget::GetInputManager() const
{
    return m_parent != nullptr ? m_parent->GetInputManager() : m_inputManager;
}

void CLightWidget::SetHost(IWidget* host, IInputManager* inputManager)
{
    if (m_parent != nullptr)
    {
        ILightWidget* parent = m_parent;
        parent->RemoveChild(*this);
        m_parent = nullptr;
    }
    // Focus and capture held in this subtree are dropped only when the manager changes.
    if (m_inputManager != inputManager)
    {
        ForgetInput(m_inputManager);
    }
    m_host = host;
    m_inputManager = inputManager;
}

void CLightWidget::SetParent(ILightWidget* parent, bool owned)
{
    // The manager is read before the move, so moving into a tree with another manager drops the
    // focus and capture held in this subtree.
    IInputManager* const managerBefore = GetInputManager();
    if (parent != m_parent)
    {
        ILightWidget* oldParent = m_parent;
        if (oldParent != nullptr)
        {
            // RemoveChild calls back into SetParent(nullptr), which calls RemoveChild again. That
            // nested call finds the child already erased and returns false.
            oldParent->RemoveChild(*this);
        }
        // m_parent is set before AddChild, so AddChild's call back into SetParent finds no change,
        // and the mutual calls end there.
        m_parent = parent;
        if (parent != nullptr)
        {
            parent->AddChild(*this, owned);
        }
    }
    // A child always takes its host and manager from its root.
    m_host = nullptr;
    m_inputManager = nullptr;
    if (!m_bringingToFront && managerBefore != GetInputManager())
    {
        ForgetInput(managerBefore);
    }
}

CLightWidget::TChildren::iterator CLightWidget::FindChild(const ILightWidget& child)
{
    const auto found = m_childPlaces.find(&child);
    // The lookup goes through the table in constant time; end() means the child is absent.
    return found != m_childPlaces.end() ? found->second.place : m_children.end();
}

void CLightWidget::TellParentBounds()
{
    if (m_boundsKeeper != nullptr)
    {
        m_boundsKeeper->OnChildBoundsChanged(*this);
    }
}

void CLightWidget::OnChildBoundsChanged(CLightWidget& child)
{
    const auto found = m_childPlaces.find(&child);
    if (found != m_childPlaces.end())
    {
        // BoundsOf also records in the child what it now tells this widget about hiding.
        m_childBounds->SetBounds(found->second.slot, BoundsOf(child, found->second.light));
    }
}

bool CLightWidget::HidesBelow() const
{
    // The graphics must be connected, because before that the parent cannot follow the widget's
    // size.
    return m_graphicsConnected && m_shown && !IsTransparent();
}

CChildBoundsTree::SBounds CLightWidget::BoundsOf(const ILightWidget& child, CLightWidget* light)
{
    // Only a light widget of this class reports its moves, and its size changes only while its graphics'
    // events reach it; any other child is searched wherever the rectangle lies. A hidden or transparent
    // child hides nothing: out of the search, so that a pile of them at one spot costs nothing to look past.
    if (light == nullptr)
    {
        return CChildBoundsTree::Unbounded();
    }
    // The hiding flag is recorded even when the result is unbounded, so InvalidateRect does not
    // keep re-telling the parent.
    light->m_hidingTold = light->HidesBelow();
    if (!light->m_graphicsConnected)
    {
        return CChildBoundsTree::Unbounded();
    }
    return light->m_hidingTold ? CChildBoundsTree::Of(RectangleOf(child))
                               : CChildBoundsTree::Of(C2DRectangle());
}

void CLightWidget::RebuildChildBounds()
{
    // Room for half as many more again keeps the rebuilds' cost per added child constant.
    m_childBounds = std::make_unique<CChildBoundsTree>(m_children.size() + m_children.size() / 2 + 1);
    for (const Core::TOwnership<ILightWidget>& holder : m_children)
    {
        // at() relies on every listed child having an entry in the table.
        SChildPlace& place = m_childPlaces.at(holder.Get());
        place.slot = m_childBounds->Append(*holder.Get(), BoundsOf(*holder.Get(), place.light));
    }
}

void CLightWidget::SubtractOpaqueAbove(const ILightWidget& child, C2DRectangle& rectangle) const
{
    const auto found = m_childPlaces.find(&child);
    if (found != m_childPlaces.end())
    {
        m_childBounds->SubtractOpaqueAbove(found->second.slot, rectangle);
    }
}

void CLightWidget::ForgetChildPlace(const ILightWidget& child)
{
    const auto found = m_childPlaces.find(&child);
    if (found == m_childPlaces.end())
    {
        return;
    }
    // An entry exists only while m_childBounds does: the tree is made with the first child and
    // reset only after the list is empty.
    m_childBounds->Remove(found->second.slot);
    if (found->second.light != nullptr)
    {
        found->second.light->m_boundsKeeper = nullptr;
    }
    m_childPlaces.erase(found);
}

void CLightWidget::AddChild(ILightWidget& child, bool owned)
{
    // When a child of this class is not yet this widget's, its SetParent calls back into AddChild,
    // which does the insertion. This outer call then finds the child and only sets the owned flag
    // again.
    child.SetParent(this, owned);
    const auto found = FindChild(child);
    if (found != m_children.end())
    {
        found->Reset(&child, owned ? 1 : 0);
        return;
    }
    // The tree is rebuilt before this child has an entry, so the child gets its slot by the Append
    // below, at the top of the drawing order.
    if (m_childBounds == nullptr || m_childBounds->IsFull())
    {
        RebuildChildBounds();
    }
    CLightWidget* const light = dynamic_cast<CLightWidget*>(&child);
    const size_t slot = m_childBounds->Append(child, BoundsOf(child, light));
    m_childPlaces.emplace(
        &child, SChildPlace{m_children.emplace(m_children.end(), &child, owned ? 1 : 0), light, slot});
    if (light != nullptr)
    {
        light->m_boundsKeeper = this;
    }
    InvalidateRect(RectangleOf(child));
}

bool CLightWidget::RemoveChild(ILightWidget& child)
{
    const auto found = FindChild(child);
    if (found == m_children.end())
    {
        return false;
    }
    const bool owned = found->IsOwned();
    // Ownership is cleared so that the holder never deletes the child; the caller learns the flag
    // from the return value.
    found->Reset(&child, 0);
    Core::TOwnership<ILightWidget> holder = std::move(*found);
    ForgetChildPlace(child);
    m_children.erase(found);
    const C2DRectangle rectangle = RectangleOf(child);
    child.SetParent(nullptr, true);
    // The invalidation comes after the child has left the tree, so the parent repaints its area
    // without it.
    InvalidateRect(rectangle);
    return owned;
}

void CLightWidget::RemoveAllChildren()
{
    RemoveChildren(true);
}

void CLightWidget::RemoveChildren(bool invalidate)
{
    while (!m_children.empty())
    {
        // Out of the list first, so that a child being deleted no longer finds itself among its siblings.
        Core::TOwnership<ILightWidget> holder = std::move(m_children.front());
        ILightWidget* child = holder.Get();
        ForgetChildPlace(*child);
        m_children.pop_front();
        if (invalidate)
        {
            InvalidateRect(RectangleOf(*child));
        }
        // An owned child is deleted when the holder goes out of scope at the end of this
        // iteration, after it has left the list and the table.
        if (!holder.IsOwned())
        {
            // A surviving child must not reach this widget, which may be about to die.
            child->SetParent(nullptr, true);
        }
    }
    // The next AddChild makes a new tree.
    m_childBounds.reset();
}

Containers::TI2WaysIterator<ILightWidget>* CLightWidget::CreateChildrenIterator()
{
    // The caller deletes the iterator. It walks m_children, and SChildPointer takes the child
    // pointer out of each holder.
    return new Containers::TStd2WaysIterator<ILightWidget, TChildren, SChildPointer>(m_children);
}

const Graphics::I2DGraphics& CLightWidget::GetGraphics() const
{
    // This forwards to the non-const GetGraphics that derived classes provide.
    return const_cast<CLightWidget*>(this)->GetGraphics();
}

void CLightWidget::SetCached(bool cached)
{
    // Caching belongs to the recursive graphics, not to the widget's own graphics.
    m_recursiveGraphics.SetCached(cached);
}

void CLightWidget::SetSize(const C2DSize& size)
{
    // Once the graphics are connected, their size-changed event brings about
    // OnGraphicsSizeChanged.
    GetGraphics().SetSize(size);
}

C2DSize CLightWidget::GetSize() const
{
    return GetGraphics().GetSize();
}

C2DPoint CLightWidget::GetScreenPosition() const
{
    C2DPoint origin;
    ClientToScreen(*this, origin);
    return origin;
}

bool CLightWidget::IsInSubtree(const ILightWidget& subtree, const ILightWidget* widget)
{
    // The walk starts at the widget itself, so the subtree's top counts as inside it.
    for (; widget != nullptr; widget = widget->GetParent())
    {
        if (widget == &subtree)
        {
            return true;
        }
    }
    return false;
}

void CLightWidget::ForgetInput(IInputManager* manager, bool destroyed)
{
    if (manager == nullptr)
    {
        return;
    }
    manager->ForgetWidget(*this, destroyed);
    // Focus or capture held by a descendant is dropped too, since the walk climbs from the holder
    // towards the root.
    if (IsInSubtree(*this, manager->GetFocus()))
    {
        manager->SetFocus(nullptr);
    }
    if (IsInSubtree(*this, manager->GetCapture()))
    {
        manager->SetCapture(nullptr);
    }
}

} // namespace Zindel::GUI
