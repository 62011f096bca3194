// The drawer of a pushable image widget: one picture per interaction state, following the widget's state.
#pragma once

#include "core/capture/TIValue.h"
#include "core/events/TArgCommand.h"
#include "core/events/TCommand.h"
#include "graphics/CMultiImageDrawer.h"
#include "graphics/PushableWidgetState.h"

namespace Zindel::DataModel::GUIWidgets
{

// Shows the catalog entry whose index is the state's current value; a value outside 0 to 4 shows and hits
// nothing. The state must outlive the drawer.
class CPushableImageWidgetGraphics : public Graphics::C2DGraphicsBase
{
public:
    using TState = Core::TIConstValue<PushableWidget::EStateValue>;

    explicit CPushableImageWidgetGraphics(TState& state);
    CPushableImageWidgetGraphics(const CPushableImageWidgetGraphics&) = delete;
    CPushableImageWidgetGraphics& operator=(const CPushableImageWidgetGraphics&) = delete;
    ~CPushableImageWidgetGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override
    {
        m_drawer.Draw(surface, region);
    }
    bool HitTest(const Core::C2DPoint& point) override { return m_drawer.HitTest(point); }
    bool IsTransparent() const override { return m_drawer.IsTransparent(); }
    // The inner drawer keeps the same size, so that its redraw requests cover the whole area and a paint
    // without a region draws all of it, also when the owner sizes the graphics without fitting it.
    void SetSize(const Core::C2DSize& size) override;

    // Picture i is shown in state i. An index outside 0 to 4 changes nothing; the caller keeps the image
    // and the mask it passed. Neither asks for a redraw: the owner fills the pictures before showing them.
    void SetImage(int index, const Graphics::ISharedImage& image, const Graphics::IBitmap* mask);
    void SetAlphaImage(int index, const Graphics::ISharedImage& image, const Graphics::IBitmap* mask,
                       unsigned char opacity);
    // The largest width and the largest height over the five pictures.
    void FitSizeToImages();

    // Shows the picture of the state's current value; a redraw is asked for only when the index changed.
    void OnStateChanged();

private:
    using TForward =
        Core::TConstArgCommand<Core::TIArgNotify<const Core::C2DRectangle&>, const Core::C2DRectangle&>;

    TState& m_state;
    Graphics::CMultiImageDrawer m_drawer;
    Core::TCommand<CPushableImageWidgetGraphics> m_stateCommand{
        *this, &CPushableImageWidgetGraphics::OnStateChanged};
    TForward m_forward;
};

} // namespace Zindel::DataModel::GUIWidgets
