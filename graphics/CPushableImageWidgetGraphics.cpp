// The pushable image widget's drawer: following the state and passing the inner drawer's requests on.
#include "graphics/CPushableImageWidgetGraphics.h"

namespace Zindel::DataModel::GUIWidgets
{

// m_forward calls this object's redraw notifier, so requests from the inner drawer become requests
// of this graphics.
CPushableImageWidgetGraphics::CPushableImageWidgetGraphics(TState& state)
    : m_state(state),
      m_forward(GetRedrawRequestNotifier(), &Core::TIArgNotify<const Core::C2DRectangle&>::Notify)
{
    // One entry per state, so state i selects entry i.
    m_drawer.GetCatalog().SetCount(PushableWidget::kStateCount);
    m_state.GetValueChangedEvent().Connect(m_stateCommand);
    m_drawer.GetRedrawRequestEvent().Connect(m_forward);
    // The connections are made first, then this call syncs the initial state so that the first
    // paint already shows the current picture.
    OnStateChanged();
}

CPushableImageWidgetGraphics::~CPushableImageWidgetGraphics()
{
    // The state outlives this object, so its event must not keep a command that points into it.
    m_state.GetValueChangedEvent().Disconnect(m_stateCommand);
    m_drawer.GetRedrawRequestEvent().Disconnect(m_forward);
}

void CPushableImageWidgetGraphics::SetSize(const Core::C2DSize& size)
{
    // The inner drawer first: listeners of the size change may paint at once.
    m_drawer.SetSize(size);
    C2DGraphicsBase::SetSize(size);
}

void CPushableImageWidgetGraphics::SetImage(int index, const Graphics::ISharedImage& image,
                                            const Graphics::IBitmap* mask)
{
    m_drawer.GetCatalog().SetImage(index, image, mask);
}

void CPushableImageWidgetGraphics::SetAlphaImage(int index, const Graphics::ISharedImage& image,
                                                 const Graphics::IBitmap* mask, unsigned char opacity)
{
    m_drawer.GetCatalog().SetAlphaImage(index, image, mask, opacity);
}

void CPushableImageWidgetGraphics::FitSizeToImages()
{
    m_drawer.FitSizeToImages();
    // The size goes through this class's override, which sets the inner drawer's size once more.
    SetSize(m_drawer.GetSize());
}

void CPushableImageWidgetGraphics::OnStateChanged()
{
    // Any redraw this asks for travels through m_forward.
    m_drawer.SetImageIndex(m_state.GetValue());
}

} // namespace Zindel::DataModel::GUIWidgets
