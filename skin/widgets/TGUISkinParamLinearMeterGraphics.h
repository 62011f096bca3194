// The drawer of sliders and linear meters: a bar filled up to a parameter's position and a thumb on it.
#pragma once

#include "core/capture/TIValue.h"
#include "core/events/TCommand.h"
#include "core/geometry/C2DPoint.h"
#include "core/geometry/C2DSize.h"
#include "datamodel/controls/IParamViewer.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CMultiBitmapLinearDrawer.h"
#include "graphics/CMultiImageDrawer.h"
#include "graphics/ISimple2DRegion.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Zindel::DataModel::GUIWidgets
{

// The track lies between two margins; the thumb's centre point sits on the track's centre point, at the
// margin before for position 0 and at the margin after for position 1 (a vertical bar fills from the
// bottom, so its margin before is at the bottom). A centre coordinate of -1 stands for the middle of the
// track (or of the largest thumb image). N entries in each of the three catalogs; a derived class maps
// the widget state to an entry and runs UpdateState and UpdatePosition once it is built. The viewer and
// the state value are not owned and must outlive the drawer. GUI thread only.
template <class TImageIndex, int N, class TState>
class TGUISkinParamLinearMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
    TGUISkinParamLinearMeterGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<TState>& state)
        : m_viewer(viewer), m_state(state)
    {
        m_track.GetFirstCatalog().SetCount(N);
        m_track.GetSecondCatalog().SetCount(N);
        m_thumb.GetCatalog().SetCount(N);
        m_viewer.GetPositionChangedEvent().Connect(m_positionCommand);
        m_viewer.GetReverseChangedEvent().Connect(m_positionCommand);
        m_state.GetValueChangedEvent().Connect(m_stateCommand);
    }
    ~TGUISkinParamLinearMeterGraphics() override
    {
        m_state.GetValueChangedEvent().Disconnect(m_stateCommand);
        m_viewer.GetReverseChangedEvent().Disconnect(m_positionCommand);
        m_viewer.GetPositionChangedEvent().Disconnect(m_positionCommand);
    }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override
    {
        const Core::C2DPoint track = GetTrackOffset();
        const Core::C2DPoint thumb = GetThumbOffset();
        if (region != nullptr)
        {
            const std::unique_ptr<Graphics::ISimple2DRegion> moved(region->Clone());
            moved->Offset(Core::C2DPoint(-track.x, -track.y));
            DrawTrack(surface, track, moved.get());
        }
        else
        {
            DrawTrack(surface, track, nullptr);
        }
        surface.Translate(thumb);
        m_thumb.Draw(surface, nullptr);
        surface.Translate(Core::C2DPoint(-thumb.x, -thumb.y));
    }

    bool HitTest(const Core::C2DPoint& point) override
    {
        const Core::C2DPoint track = GetTrackOffset();
        const Core::C2DPoint thumb = GetThumbOffset();
        return m_track.HitTest(Core::C2DPoint(point.x - track.x, point.y - track.y)) ||
               m_thumb.HitTest(Core::C2DPoint(point.x - thumb.x, point.y - thumb.y));
    }

    // Also when the thumb reaches past the track somewhere: that part shows only the thumb.
    bool IsTransparent() const override
    {
        const Core::C2DSize natural = GetNaturalSize();
        const Core::C2DSize track = m_track.GetSize();
        return m_track.IsTransparent() || natural.width > track.width || natural.height > track.height;
    }

    // The track takes the length that is left once the thumb's overhang at both ends is set aside.
    void SetSize(const Core::C2DSize& size) override
    {
        const Core::C2DSize own(std::max(size.width, 0), std::max(size.height, 0));
        if (own != GetSize())
        {
            C2DGraphicsBase::SetSize(own);
        }
        const Centres c = GetCentres();
        Core::C2DSize track = m_track.GetSize();
        if (m_track.IsHorizontal())
        {
            const int overhang = c.thumbSize.width == 0 ? 0 : BeforeOverhang(c) + AfterOverhang(c);
            track.width = std::max(own.width - overhang, 0);
        }
        else
        {
            const int overhang = c.thumbSize.height == 0 ? 0 : BeforeOverhang(c) + AfterOverhang(c);
            track.height = std::max(own.height - overhang, 0);
        }
        if (track != m_track.GetSize())
        {
            m_track.SetSize(track);
        }
    }

    void UpdatePosition()
    {
        m_track.SetPosition(m_viewer.GetPosition());
        m_track.SetReversed(m_viewer.IsReversed());
        RequestRedraw();
    }

    void UpdateState()
    {
        const int index = static_cast<int>(GetImageIndex(m_state.GetValue()));
        m_track.SetImageIndex(index);
        m_thumb.SetImageIndex(index);
        RequestRedraw();
    }

    // Where the track's origin lies inside the graphics.
    Core::C2DPoint GetTrackOffset() const
    {
        const Centres c = GetCentres();
        if (m_track.IsHorizontal())
        {
            return Core::C2DPoint(std::max(0, c.thumb.x - m_track.GetMarginBefore()),
                                  std::max(c.thumb.y, c.track.y) - c.track.y);
        }
        return Core::C2DPoint(std::max(c.thumb.x, c.track.x) - c.track.x,
                              std::max(0, c.thumb.y - m_track.GetMarginAfter()));
    }

    // Where the thumb's origin lies inside the graphics, for the track's position.
    Core::C2DPoint GetThumbOffset() const
    {
        const Centres c = GetCentres();
        const Core::C2DPoint origin = GetTrackOffset();
        const Core::C2DSize track = m_track.GetSize();
        const int travel = (m_track.IsHorizontal() ? track.width : track.height) - m_track.GetMarginBefore() -
                           m_track.GetMarginAfter() - 1;
        const float position = m_track.GetPosition();
        if (m_track.IsHorizontal())
        {
            return Core::C2DPoint(origin.x + m_track.GetMarginBefore() + Along(travel, position) - c.thumb.x,
                                  std::max(0, c.track.y - c.thumb.y));
        }
        return Core::C2DPoint(std::max(0, c.track.x - c.thumb.x), origin.y + m_track.GetMarginAfter() +
                                                                      Along(travel, 1.0f - position) -
                                                                      c.thumb.y);
    }

    // The smallest box that holds the track and the thumb in every position.
    Core::C2DSize GetNaturalSize() const
    {
        const Centres c = GetCentres();
        const Core::C2DSize track = m_track.GetSize();
        if (m_track.IsHorizontal())
        {
            const int height = std::max(track.height - c.track.y, c.thumbSize.height - c.thumb.y) +
                               std::max(c.thumb.y, c.track.y);
            const int width =
                c.thumbSize.width == 0 ? track.width : track.width + BeforeOverhang(c) + AfterOverhang(c);
            return Core::C2DSize(width, height);
        }
        const int width =
            std::max(track.width - c.track.x, c.thumbSize.width - c.thumb.x) + std::max(c.thumb.x, c.track.x);
        const int height =
            c.thumbSize.height == 0 ? track.height : track.height + BeforeOverhang(c) + AfterOverhang(c);
        return Core::C2DSize(width, height);
    }

    // Both drawers take the size of their largest images, then the graphics their natural size.
    void UpdateSize()
    {
        m_track.FitSizeToImages();
        m_thumb.FitSizeToImages();
        SetSize(GetNaturalSize());
    }

    // The point of the track image on which the thumb travels; -1 for the middle.
    void SetTrackCenter(const Core::C2DPoint& centre) { m_trackCenter = centre; }
    Core::C2DPoint GetTrackCenter() const { return m_trackCenter; }
    // The point of the thumb image put on the track's point; -1 for the middle.
    void SetThumbCenter(const Core::C2DPoint& centre) { m_thumbCenter = centre; }
    Core::C2DPoint GetThumbCenter() const { return m_thumbCenter; }

    CMultiBitmapLinearDrawer& GetTrackDrawer() { return m_track; }
    const CMultiBitmapLinearDrawer& GetTrackDrawer() const { return m_track; }
    Graphics::CMultiImageDrawer& GetThumbDrawer() { return m_thumb; }
    const Graphics::CMultiImageDrawer& GetThumbDrawer() const { return m_thumb; }

    // The widget state's entry in the three catalogs.
    virtual TImageIndex GetImageIndex(TState state) const = 0;

private:
    // The centre points with -1 replaced by the middle, and the largest thumb image.
    struct Centres
    {
        Core::C2DPoint track;
        Core::C2DPoint thumb;
        Core::C2DSize thumbSize;
    };

    Centres GetCentres() const
    {
        Centres c;
        const Core::C2DSize track = m_track.GetSize();
        c.thumbSize = m_thumb.GetMaxImageSize();
        c.track.x = m_trackCenter.x == -1 ? (track.width - 1) / 2 : m_trackCenter.x;
        c.track.y = m_trackCenter.y == -1 ? (track.height - 1) / 2 : m_trackCenter.y;
        c.thumb.x = m_thumbCenter.x == -1 ? (c.thumbSize.width - 1) / 2 : m_thumbCenter.x;
        c.thumb.y = m_thumbCenter.y == -1 ? (c.thumbSize.height - 1) / 2 : m_thumbCenter.y;
        return c;
    }

    // How far the thumb reaches past the track's start (left, or top for a vertical bar) and past its end.
    int BeforeOverhang(const Centres& c) const
    {
        return m_track.IsHorizontal() ? std::max(0, c.thumb.x - m_track.GetMarginBefore())
                                      : std::max(0, c.thumb.y - m_track.GetMarginAfter());
    }
    int AfterOverhang(const Centres& c) const
    {
        return m_track.IsHorizontal()
                   ? std::max(0, c.thumbSize.width - 1 - c.thumb.x - m_track.GetMarginAfter())
                   : std::max(0, c.thumbSize.height - 1 - c.thumb.y - m_track.GetMarginBefore());
    }

    // The product in float, the rounding in double, truncated; a position that is not a number counts as 0.
    static int Along(int travel, float position)
    {
        const double along = static_cast<double>(static_cast<float>(travel) * position) + 0.5;
        if (!std::isfinite(along))
        {
            return 0;
        }
        return static_cast<int>(std::clamp(std::trunc(along), -1.0e9, 1.0e9));
    }

    // The region, if any, in the track's terms; none means the whole graphics.
    void DrawTrack(Graphics::IDrawSurface& surface, const Core::C2DPoint& offset,
                   const Graphics::ISimple2DRegion* region)
    {
        surface.Translate(offset);
        m_track.Draw(surface, region);
        surface.Translate(Core::C2DPoint(-offset.x, -offset.y));
    }

    Core::C2DPoint m_trackCenter{-1, -1};
    Core::C2DPoint m_thumbCenter{-1, -1};
    CMultiBitmapLinearDrawer m_track;
    Graphics::CMultiImageDrawer m_thumb;
    Controls::IParamViewer& m_viewer;
    Core::TIConstValue<TState>& m_state;
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_positionCommand{
        *this, &TGUISkinParamLinearMeterGraphics::UpdatePosition};
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_stateCommand{
        *this, &TGUISkinParamLinearMeterGraphics::UpdateState};
};

} // namespace Zindel::DataModel::GUIWidgets
