// The film-strip drawer of knobs, meters and image buttons: one frame of the strip of the current widget
// state, chosen by a parameter's position.
#pragma once

#include "core/capture/TIValue.h"
#include "core/events/TArgCommand.h"
#include "core/events/TCommand.h"
#include "datamodel/controls/IParamViewer.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CMultiImageDrawer.h"

#include <algorithm>

namespace Zindel::DataModel::GUIWidgets
{

// The frame of a position p in a strip of `frames` frames: (frames - 1) x p + 0.5 truncated, in float,
// kept inside the strip so that a position that is not a number or lies outside 0 to 1 shows an end frame.
int FrameOfPosition(int frames, float position);

// Follows the viewer's position and the state value, whose values index a catalog of kStates strips.
// Neither is owned; both must outlive the drawer. GUI thread only.
template <class TState, int kStates>
class TParamFilmStripGraphics : public Graphics::C2DGraphicsBase
{
public:
    TParamFilmStripGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<TState>& state)
        : m_viewer(viewer), m_state(state)
    {
        m_viewer.GetPositionChangedEvent().Connect(m_updateCommand);
        m_state.GetValueChangedEvent().Connect(m_updateCommand);
        m_drawer.GetRedrawRequestEvent().Connect(m_forwardCommand);
        Update();
    }
    ~TParamFilmStripGraphics() override
    {
        m_drawer.GetRedrawRequestEvent().Disconnect(m_forwardCommand);
        m_state.GetValueChangedEvent().Disconnect(m_updateCommand);
        m_viewer.GetPositionChangedEvent().Disconnect(m_updateCommand);
    }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override
    {
        m_drawer.Draw(surface, region);
    }
    bool HitTest(const Core::C2DPoint& point) override { return m_drawer.HitTest(point); }
    bool IsTransparent() const override { return m_drawer.IsTransparent(); }
    // Both sizes, the strip drawer's first, with negative parts taken as 0.
    void SetSize(const Core::C2DSize& size) override
    {
        const Core::C2DSize clamped(std::max(size.width, 0), std::max(size.height, 0));
        if (clamped != m_drawer.GetSize())
        {
            m_drawer.SetSize(clamped);
        }
        if (clamped != GetSize())
        {
            C2DGraphicsBase::SetSize(clamped);
        }
    }

    // The number of frames in every strip, which is also the viewer's number of positions; the catalog
    // gets one entry per state. A count below 1 draws each strip whole as one frame and leaves the
    // viewer's positions as they are: a single position would pin the parameter to one value, and a
    // negative one would make a stepped parameter continuous. The shown frame follows at the next Update.
    void SetImagesCount(int count)
    {
        m_drawer.GetCatalog().SetCount(kStates);
        if (count < 1)
        {
            count = 1;
        }
        else
        {
            m_viewer.SetStepsCount(count);
        }
        m_frames = count;
        m_drawer.SetFrameCount(count);
    }
    int GetImagesCount() const { return m_frames; }
    // 0: frames side by side; any other value: stacked.
    void SetFramesOrientation(int orientation) { m_drawer.SetVertical(orientation != 0); }
    void SetImage(int state, const Graphics::ISharedImage& image, const Graphics::IBitmap* mask)
    {
        m_drawer.GetCatalog().SetImage(state, image, mask);
    }
    void SetAlphaImage(int state, const Graphics::ISharedImage& image, const Graphics::IBitmap* mask,
                       unsigned char alpha)
    {
        m_drawer.GetCatalog().SetAlphaImage(state, image, mask, alpha);
    }
    // One frame of the largest strip.
    void UpdateSize()
    {
        m_drawer.FitSizeToFrame();
        SetSize(m_drawer.GetSize());
    }
    // The drawer asks for a redraw only when the frame or the strip shown changes.
    void Update()
    {
        m_drawer.SetFrame(FrameOfPosition(m_frames, m_viewer.GetPosition()));
        m_drawer.SetImageIndex(static_cast<int>(m_state.GetValue()));
    }

    Graphics::CMultiFilmStripDrawer& GetDrawer() { return m_drawer; }
    const Graphics::CMultiFilmStripDrawer& GetDrawer() const { return m_drawer; }

private:
    using TForwardCommand =
        Core::TConstArgCommand<Core::TIArgNotify<const Core::C2DRectangle&>, const Core::C2DRectangle&>;

    Controls::IParamViewer& m_viewer;
    Core::TIConstValue<TState>& m_state;
    Graphics::CMultiFilmStripDrawer m_drawer;
    int m_frames = 2;
    Core::TCommand<TParamFilmStripGraphics> m_updateCommand{*this, &TParamFilmStripGraphics::Update};
    TForwardCommand m_forwardCommand{GetRedrawRequestNotifier(),
                                     &Core::TIArgNotify<const Core::C2DRectangle&>::Notify};
};

} // namespace Zindel::DataModel::GUIWidgets
