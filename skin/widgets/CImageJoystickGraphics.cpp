// The joystick's drawer: where the cursor goes, what it redraws when it moves, and drawing it.
#include "skin/widgets/CImageJoystickGraphics.h"

#include "graphics/ISimple2DRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zindel::DataModel::GUIWidgets
{

namespace
{

// This is the mask level handed to the catalog's hit test; the same level is used for every state.
constexpr float kMaskThreshold = 0.2f;

// margin + trunc(0.5 + travel x position), the product in float; a negative travel counts as none, and a
// result past the coordinates (margins far outside the area) stops at their end.
int CentreOnAxis(int margin, int extent, float position)
{
    const float travel = std::max(0.0f, static_cast<float>(extent) - 2.0f * static_cast<float>(margin));
    // With margin 10, extent 100 and position 0.5, travel is 80 and the centre is 10 + trunc(40.5)
    // = 50. With margin 60 on the same extent, travel is 0 and the centre stays at 60.
    const double centre = static_cast<double>(margin) + std::trunc(0.5f + travel * position);
    // Clamping to half the int range leaves room for GetCursorPosition to subtract the cursor
    // centre afterwards.
    return static_cast<int>(
        std::clamp<double>(centre, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

} // namespace

CImageJoystickGraphics::CImageJoystickGraphics(Core::TIConstValue<PushableWidget::EStateValue>& state,
                                               Controls::IParamViewer& x, Controls::IParamViewer& y)
    : m_state(state), m_x(x), m_y(y)
{
    // A change to either value or to the size moves the cursor; a state change only redraws.
    m_x.GetPositionChangedEvent().Connect(m_positionCommand);
    m_y.GetPositionChangedEvent().Connect(m_positionCommand);
    GetSizeChangedEvent().Connect(m_positionCommand);
    m_state.GetValueChangedEvent().Connect(m_stateCommand);
    // The starting place is recorded so that the first move knows which rectangle to repaint.
    m_cursorPosition = GetCursorPosition();
}

CImageJoystickGraphics::~CImageJoystickGraphics()
{
    // Disconnects in the reverse order of connecting. The commands are members, so they have to
    // leave the events before the drawer is gone.
    m_state.GetValueChangedEvent().Disconnect(m_stateCommand);
    GetSizeChangedEvent().Disconnect(m_positionCommand);
    m_y.GetPositionChangedEvent().Disconnect(m_positionCommand);
    m_x.GetPositionChangedEvent().Disconnect(m_positionCommand);
}

Core::C2DPoint CImageJoystickGraphics::GetCursorPosition() const
{
    const Core::C2DSize size = GetSize();
    const Core::C2DSize image = m_catalog.GetImageSize(PushableWidget::Normal);
    // A -1 on an axis centres on the Normal image: a 20 x 12 image gives (10, 6).
    const int cx = m_cursorCenter.x == -1 ? image.width / 2 : m_cursorCenter.x;
    const int cy = m_cursorCenter.y == -1 ? image.height / 2 : m_cursorCenter.y;
    // y counts downwards on the surface and upwards with the value.
    return Core::C2DPoint(CentreOnAxis(m_marginX, size.width, m_x.GetPosition()) - cx,
                          CentreOnAxis(m_marginY, size.height, 1.0f - m_y.GetPosition()) - cy);
}

void CImageJoystickGraphics::OnPositionChanged()
{
    const Core::C2DPoint position = GetCursorPosition();
    const Core::C2DSize image = m_catalog.GetImageSize(PushableWidget::Normal);
    // Both the old and the new rectangles are repainted, sized by the Normal image whatever state
    // is shown.
    GetRedrawRequestNotifier().Notify(Core::C2DRectangle(m_cursorPosition, image));
    GetRedrawRequestNotifier().Notify(Core::C2DRectangle(position, image));
    // The position is stored only after notifying, so the rectangle passed first is still the old
    // one.
    m_cursorPosition = position;
}

void CImageJoystickGraphics::ChangeMargin(int& margin, int value)
{
    // Setting the same margin does nothing: no event and no redraw.
    if (margin == value)
    {
        return;
    }
    margin = value;
    // The stored place is refreshed without a partial repaint, because the full redraw below
    // covers both places.
    m_cursorPosition = GetCursorPosition();
    m_marginsChangedEvent.Notify();
    RequestRedraw();
}

void CImageJoystickGraphics::SetMarginX(int margin)
{
    ChangeMargin(m_marginX, margin);
}

void CImageJoystickGraphics::SetMarginY(int margin)
{
    ChangeMargin(m_marginY, margin);
}

void CImageJoystickGraphics::SetImage(int state, const Graphics::ISharedImage& image,
                                      const Graphics::IBitmap* mask)
{
    // Neither image setter asks for a redraw; the catalog keeps the images by state index.
    m_catalog.SetImage(state, image, mask);
}

void CImageJoystickGraphics::SetAlphaImage(int state, const Graphics::ISharedImage& image,
                                           const Graphics::IBitmap* mask, unsigned char alpha)
{
    m_catalog.SetAlphaImage(state, image, mask, alpha);
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region)
{
    const Core::C2DPoint position = GetCursorPosition();
    Core::C2DRectangle cursor(position, m_catalog.GetImageSize(PushableWidget::Normal));
    if (region != nullptr)
    {
        // When a region is given, the cursor is clipped to it; a null region means the cursor is
        // drawn whole.
        cursor = region->GetIntersectionBounds(cursor);
    }
    if (cursor.width <= 0 || cursor.height <= 0)
    {
        return;
    }
    // The source is the clipped part in the image's own coordinates: a cursor at (40, 30) clipped
    // to start at (45, 30) reads from (5, 0).
    const Core::C2DRectangle source(cursor.x - position.x, cursor.y - position.y, cursor.width,
                                    cursor.height);
    // The current state's image is drawn, although the rectangle was sized by the Normal image.
    m_catalog.DrawImage(static_cast<int>(m_state.GetValue()), surface, source,
                        Core::C2DPoint(cursor.x, cursor.y));
}

bool CImageJoystickGraphics::HitTest(const Core::C2DPoint& point)
{
    // The catalog tests the point using the cursor's current top-left corner as the image origin.
    return m_catalog.HitTest(static_cast<int>(m_state.GetValue()), point, GetCursorPosition(),
                             kMaskThreshold);
}

} // namespace Zindel::DataModel::GUIWidgets
