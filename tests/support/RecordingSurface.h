// A draw surface that only records the calls it receives, so drawer tests check geometry, not pixels.
#pragma once

#include "graphics/IDrawSurface.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace ZindelTesting
{

// One recorded call. Points keep the coordinates as the drawer passed them (float or integer, see
// `floats`); each call also notes the pen colour and pen style in force when it was made, so a test can
// ask which colour a line was drawn in without replaying the calls.
struct SDrawCall
{
    // The interface method's name: both overloads of a method record the same name and differ only
    // in `floats`.
    std::string name;
    // True only for the C2DFloatPoint overloads; integer points are converted to float when
    // recorded.
    bool floats = false;
    std::vector<Zindel::Core::C2DFloatPoint> points;
    // A snapshot of the pen state taken in Record, before the method runs.
    Zindel::Graphics::CColor penColor;
    int penStyle = 0;
    // SetPenColor and SetFillColor: the colour set; SetPenStyle: the style; SetTransparentBackground: 0 or 1.
    Zindel::Graphics::CColor color;
    // Also the opacity of image, bitmap and layer copies, 255 when the overload takes none.
    int value = 0;
    // Rectangles in the order the call takes them (source, then destination).
    std::vector<Zindel::Core::C2DRectangle> rectangles;
    // The bitmap or image a call drew, for identity checks only.
    const void* object = nullptr;
};

// One line segment of a DrawLine or DrawPolyline call, with the pen in force.
struct SDrawnSegment
{
    // Endpoints come from two consecutive points of one recorded call.
    float x0, y0, x1, y1;
    bool floats;
    Zindel::Graphics::CColor penColor;
    int penStyle;
};

// Pen colour, pen style and clip box form state that SaveState and RestoreState push and pop; the
// translation origin is kept apart and is never saved or restored.
class CRecordingSurface : public Zindel::Graphics::IDrawSurface
{
public:
    using CColor = Zindel::Graphics::CColor;

    // The clip box it answers until ClipToRectangle narrows it.
    explicit CRecordingSurface(const C2DRectangle& clipBox = C2DRectangle(-(1 << 20), -(1 << 20), 1 << 21,
                                                                          1 << 21))
        : m_state{CColor(), 0, clipBox}
    {
    }

    // Every recording override appends exactly one entry; queries such as GetClipBox, GetOrigin,
    // GetTextSize and GetBitmap append nothing.
    std::vector<SDrawCall> calls;

    // The calls of one name, in order.
    std::vector<SDrawCall> Calls(const std::string& name) const
    {
        // The calls are copies, so later drawing does not change a result already taken.
        std::vector<SDrawCall> found;
        for (const SDrawCall& call : calls)
        {
            if (call.name == name)
            {
                found.push_back(call);
            }
        }
        return found;
    }
    int Count(const std::string& name) const { return static_cast<int>(Calls(name).size()); }
    // The names of every call, in order: a readable trace for ordering checks.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const SDrawCall& call : calls)
        {
            names.push_back(call.name);
        }
        return names;
    }
    // Every segment drawn by DrawLine and DrawPolyline, in drawing order.
    std::vector<SDrawnSegment> Segments() const
    {
        std::vector<SDrawnSegment> segments;
        for (const SDrawCall& call : calls)
        {
            // Only line calls count as segments; rectangle outlines do not.
            if (call.name != "DrawLine" && call.name != "DrawPolyline")
            {
                continue;
            }
            // A call with n points gives n-1 segments: three points give two, and one point or
            // none gives nothing, with the `i + 1` test avoiding unsigned underflow on an empty
            // list.
            for (size_t i = 0; i + 1 < call.points.size(); ++i)
            {
                segments.push_back({call.points[i].x, call.points[i].y, call.points[i + 1].x,
                                    call.points[i + 1].y, call.floats, call.penColor, call.penStyle});
            }
        }
        return segments;
    }
    // Points set one by one (SetPixel and SetPixels), in order.
    std::vector<Zindel::Core::C2DFloatPoint> Pixels() const
    {
        std::vector<Zindel::Core::C2DFloatPoint> pixels;
        for (const SDrawCall& call : calls)
        {
            if (call.name == "SetPixel" || call.name == "SetPixels")
            {
                // A SetPixels call adds all its points in order, so each pixel appears once per
                // recorded call.
                pixels.insert(pixels.end(), call.points.begin(), call.points.end());
            }
        }
        return pixels;
    }
    void Clear() { calls.clear(); }

    CGContextRef GetNativeContext() override { return nullptr; }
    void SetPenColor(const CColor& color) override
    {
        Record("SetPenColor").color = color;
        // The snapshot is taken before the update, so this SetPenColor entry carries the previous
        // pen colour in `penColor` and the new one in `color`.
        m_state.penColor = color;
    }
    void SetPenStyle(int style) override
    {
        Record("SetPenStyle").value = style;
        m_state.penStyle = style;
    }
    void DrawLine(const C2DPoint& from, const C2DPoint& to) override { RecordPoints("DrawLine", {from, to}); }
    void DrawPolyline(const C2DPoint* points, int count) override
    {
        // A negative count is taken as zero, so no point is read.
        RecordPoints("DrawPolyline", std::vector<C2DPoint>(points, points + std::max(count, 0)));
    }
    void SetPixel(const C2DPoint& point) override { RecordPoints("SetPixel", {point}); }
    void SetPixels(const C2DPoint* points, int count) override
    {
        RecordPoints("SetPixels", std::vector<C2DPoint>(points, points + std::max(count, 0)));
    }
    void DrawRectangle(const C2DRectangle& rectangle) override
    {
        Record("DrawRectangle").rectangles = {rectangle};
    }
    void DrawLine(const C2DFloatPoint& from, const C2DFloatPoint& to) override
    {
        RecordFloatPoints("DrawLine", {from, to});
    }
    void DrawPolyline(const C2DFloatPoint* points, int count) override
    {
        RecordFloatPoints("DrawPolyline", std::vector<C2DFloatPoint>(points, points + std::max(count, 0)));
    }
    void SetPixel(const C2DFloatPoint& point) override { RecordFloatPoints("SetPixel", {point}); }
    void SetPixels(const C2DFloatPoint* points, int count) override
    {
        RecordFloatPoints("SetPixels", std::vector<C2DFloatPoint>(points, points + std::max(count, 0)));
    }
    void SetFillColor(const CColor& color) override { Record("SetFillColor").color = color; }
    void FillRectangle(const C2DRectangle& rectangle) override
    {
        Record("FillRectangle").rectangles = {rectangle};
    }
    void DrawImage(const Zindel::Graphics::IImage& image, const C2DPoint& source, const C2DPoint& destination,
                   const C2DSize& size) override
    {
        // 255 is stored for the overload without opacity, so tests compare opacity the same way
        // for both overloads.
        RecordCopy("DrawImage", &image, source, destination, size).value = 255;
    }
    void DrawImage(const Zindel::Graphics::IImage& image, const C2DPoint& source, const C2DPoint& destination,
                   const C2DSize& size, unsigned char opacity) override
    {
        RecordCopy("DrawImage", &image, source, destination, size).value = opacity;
    }
    void StretchImage(const Zindel::Graphics::IImage& image, const C2DRectangle& source,
                      const C2DRectangle& destination) override
    {
        SDrawCall& call = Record("StretchImage");
        call.object = &image;
        call.rectangles = {source, destination};
    }
    void DrawBitmap(const Zindel::Graphics::IBitmap& bitmap, const C2DPoint& source,
                    const C2DPoint& destination, const C2DSize& size) override
    {
        RecordCopy("DrawBitmap", &bitmap, source, destination, size).value = 255;
    }
    void DrawBitmap(const Zindel::Graphics::IBitmap& bitmap, const C2DPoint& source,
                    const C2DPoint& destination, const C2DSize& size, unsigned char opacity) override
    {
        RecordCopy("DrawBitmap", &bitmap, source, destination, size).value = opacity;
    }
    void StretchBitmap(const Zindel::Graphics::IBitmap& bitmap, const C2DRectangle& source,
                       const C2DRectangle& destination) override
    {
        SDrawCall& call = Record("StretchBitmap");
        call.object = &bitmap;
        call.rectangles = {source, destination};
    }
    void DrawLayer(const Zindel::Graphics::ILayer& layer, const C2DPoint& destination) override
    {
        // A layer is copied from its own (0, 0) with its whole size, through the same
        // source/destination pair as images.
        RecordCopy("DrawLayer", &layer, C2DPoint(0, 0), destination, layer.GetSize()).value = 255;
    }
    void DrawLayer(const Zindel::Graphics::ILayer& layer, const C2DPoint& destination,
                   unsigned char opacity) override
    {
        RecordCopy("DrawLayer", &layer, C2DPoint(0, 0), destination, layer.GetSize()).value = opacity;
    }
    void StretchLayer(const Zindel::Graphics::ILayer& layer, const C2DRectangle& destination) override
    {
        SDrawCall& call = Record("StretchLayer");
        call.object = &layer;
        call.rectangles = {destination};
    }
    void DrawText(const char* text, const C2DPoint& position) override
    {
        // Only the caller's pointer is kept, not a copy of the text, so reading it later needs
        // that text still alive.
        RecordPoints("DrawText", {position}).object = text;
    }
    // The three alignment values are not recorded; only the text pointer and area are.
    void DrawText(const char* text, const C2DRectangle& area, const int[3]) override
    {
        SDrawCall& call = Record("DrawText");
        call.object = text;
        call.rectangles = {area};
    }
    void SelectFont(const Zindel::Graphics::IFont& font) override { Record("SelectFont").object = &font; }
    void SetTransparentBackground(bool transparent) override
    {
        Record("SetTransparentBackground").value = transparent ? 1 : 0;
    }
    // Text always measures zero, so layout that depends on text size sees empty text.
    C2DSize GetTextSize(const char*) override { return C2DSize(0, 0); }
    C2DSize GetTextSize(const char*, const int[3], int) override { return C2DSize(0, 0); }
    void Translate(const C2DPoint& offset) override
    {
        RecordPoints("Translate", {offset});
        // Offsets accumulate: Translate(5, 3) then Translate(-2, 1) leaves the origin at (3, 4);
        // recorded points and the clip box are not shifted by it.
        m_origin = C2DPoint(m_origin.x + offset.x, m_origin.y + offset.y);
    }
    C2DPoint GetOrigin() override { return m_origin; }
    C2DRectangle GetClipBox() override { return m_state.clipBox; }
    void ClipToRectangle(const C2DRectangle& rectangle) override
    {
        Record("ClipToRectangle").rectangles = {rectangle};
        // The clip box is replaced, not intersected: clipping to A and then to B answers B.
        m_state.clipBox = rectangle;
    }
    void SaveState() override
    {
        Record("SaveState");
        // Pushes pen colour, pen style and clip box, which RestoreState brings back in last-in,
        // first-out order.
        m_saved.push_back(m_state);
    }
    void RestoreState() override
    {
        Record("RestoreState");
        // A RestoreState with nothing saved is still recorded but changes no state.
        if (!m_saved.empty())
        {
            m_state = m_saved.back();
            m_saved.pop_back();
        }
    }
    // There is no bitmap behind this surface.
    Zindel::Graphics::IBitmap* GetBitmap() override { return nullptr; }
    const Zindel::Graphics::IBitmap* GetBitmap() const override { return nullptr; }

private:
    struct SState
    {
        CColor penColor;
        int penStyle = 0;
        C2DRectangle clipBox;
    };

    // The reference points into `calls` and is valid only until the next push_back, so each caller
    // fills it before anything else is recorded.
    SDrawCall& Record(const char* name)
    {
        SDrawCall call;
        call.name = name;
        call.penColor = m_state.penColor;
        call.penStyle = m_state.penStyle;
        calls.push_back(std::move(call));
        return calls.back();
    }
    SDrawCall& RecordPoints(const char* name, const std::vector<C2DPoint>& points)
    {
        SDrawCall& call = Record(name);
        for (const C2DPoint& point : points)
        {
            call.points.emplace_back(static_cast<float>(point.x), static_cast<float>(point.y));
        }
        return call;
    }
    SDrawCall& RecordFloatPoints(const char* name, std::vector<C2DFloatPoint> points)
    {
        SDrawCall& call = Record(name);
        call.floats = true;
        call.points = std::move(points);
        return call;
    }
    SDrawCall& RecordCopy(const char* name, const void* object, const C2DPoint& source,
                          const C2DPoint& destination, const C2DSize& size)
    {
        SDrawCall& call = Record(name);
        call.object = object;
        // Both rectangles share the size: source (2, 3), destination (10, 20) and size 4 by 5 give
        // rectangles at (2, 3) and (10, 20), each 4 wide and 5 high.
        call.rectangles = {C2DRectangle(source.x, source.y, size.width, size.height),
                           C2DRectangle(destination.x, destination.y, size.width, size.height)};
        return call;
    }

    SState m_state;
    std::vector<SState> m_saved;
    // The origin starts at (0, 0) and changes only through Translate.
    C2DPoint m_origin{0, 0};
};

} // namespace ZindelTesting
