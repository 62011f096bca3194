// The parameter text control's drawer: state colours and the size that follows the text.
#include "skin/widgets/CTextControlGraphics.h"

#include <algorithm>

namespace Zindel::DataModel::GUIWidgets
{

namespace
{
// A valid state lies from 0 to kStateCount - 1. This check guards every index into the colour
// table.
bool IsState(int state)
{
    return state >= 0 && state < PushableWidget::kStateCount;
}
} // namespace

CTextControlGraphics::CTextControlGraphics(Core::TIConstValue<const char*>& text, CPushableWidgetState& state)
    : m_textDrawer(text), m_state(state)
{
    m_textDrawer.GetRedrawRequestEvent().Connect(m_redrawForwarder);
    m_state.GetValueChangedEvent().Connect(m_colorCommand);
    m_textDrawer.GetSizeChangedEvent().Connect(m_sizeCommand);
    // The text drawer's size is taken over at once, then the current state's colour is applied.
    SetSize(m_textDrawer.GetSize());
    OnStateChanged();
}

CTextControlGraphics::~CTextControlGraphics()
{
    // Disconnecting in the reverse order of connecting means no event reaches this object after it
    // is destroyed.
    m_textDrawer.GetSizeChangedEvent().Disconnect(m_sizeCommand);
    m_state.GetValueChangedEvent().Disconnect(m_colorCommand);
    m_textDrawer.GetRedrawRequestEvent().Disconnect(m_redrawForwarder);
}

void CTextControlGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region)
{
    m_textDrawer.Draw(surface, region);
}

void CTextControlGraphics::SetSize(const Core::C2DSize& size)
{
    // Negative sides become 0, so (-5, 20) becomes (0, 20).
    const Core::C2DSize clamped(std::max(size.width, 0), std::max(size.height, 0));
    // If the text drawer reports the new size through its size-changed event, OnTextSizeChanged
    // calls back here with the same size, and both checks then find nothing to change.
    if (clamped != m_textDrawer.GetSize())
    {
        m_textDrawer.SetSize(clamped);
    }
    if (clamped != GetSize())
    {
        C2DGraphicsBase::SetSize(clamped);
    }
}

void CTextControlGraphics::SetStateColor(int state, const Graphics::CColor& color)
{
    // An invalid state or an unchanged colour returns early, with no recolouring.
    if (!IsState(state) || m_stateColors[state] == color)
    {
        return;
    }
    m_stateColors[state] = color;
    OnStateChanged();
}

Graphics::CColor CTextControlGraphics::GetStateColor(int state) const
{
    // Out-of-range states read as black.
    return IsState(state) ? m_stateColors[state] : Graphics::CColor(0, 0, 0);
}

void CTextControlGraphics::OnStateChanged()
{
    const int state = static_cast<int>(m_state.GetValue());
    // A state outside the colour table leaves the text colour as it was.
    if (IsState(state))
    {
        m_textDrawer.SetTextColor(m_stateColors[state]);
    }
}

void CTextControlGraphics::OnTextSizeChanged()
{
    // The drawer's own size follows the text drawer's size, clamped as in SetSize.
    SetSize(m_textDrawer.GetSize());
}

} // namespace Zindel::DataModel::GUIWidgets
