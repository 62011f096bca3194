// The knob, slider and meter elements built from skins in a window: what each attribute sets, the images
// in their catalog slots, sizes, mouse sensitivity, published values and a failed connection.
#include "SkinUIFactoryFixture.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include "gui/CResourcesManager.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/TypedObjects.h"
#include "skin/ui/ElementTable.h"
#include "skin/widgets/CGUIImageParamKnob.h"
#include "skin/widgets/CGUIImageParamLinearMeter.h"
#include "skin/widgets/CGUIImageParamMeter.h"
#include "skin/widgets/CSkinLinearParamSlider.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
using Containers::IConstNamedAttributes;
using Core::C2DPoint;
using Core::C2DSize;
using DataModel::GUIWidgets::CGUIImageParamKnob;
using DataModel::GUIWidgets::CGUIImageParamLinearMeter;
using DataModel::GUIWidgets::CGUIImageParamMeter;
using DataModel::GUIWidgets::CSkinLinearParamSlider;
using THandler = SkinEngine::CSkinUIElementsHandler;

const char* const kGainModel = R"(<MODEL><PARAM id="gain" min="0" max="1" default="0"/></MODEL>)";

// Runs the element's own start handler and keeps the widget it built.
class CKeepingStart : public SkinEngine::TStartHandler
{
public:
    // Takes ownership of the element's original start handler; `built` is a reference to the
    // fixture's vector, so that vector must outlive every wrapper the parser holds.
    CKeepingStart(THandler& handler, std::unique_ptr<SkinEngine::TStartHandler> start,
                  std::vector<GUI::ILightWidget*>& built)
        : m_handler(handler), m_start(std::move(start)), m_built(built)
    {
    }
    bool Execute(const IConstNamedAttributes& attributes) override
    {
        // The wrapped start runs first so that the element's widget exists before it is recorded.
        const bool result = m_start->Execute(attributes);
        // Records the handler's widget parent as it stands once the original start has run; each
        // test casts these entries to the expected widget type. The entry is pushed even when the
        // start failed, which is how the unknown-parameter test still finds four widgets.
        m_built.push_back(m_handler.GetWidgetParent().lightWidget);
        // The original result is passed on unchanged, so a failing start still fails the parse.
        return result;
    }

private:
    THandler& m_handler;
    std::unique_ptr<SkinEngine::TStartHandler> m_start;
    std::vector<GUI::ILightWidget*>& m_built;
};

// Registers every element with its start wrapped in a keeping one.
class CKeepingRegistry : public SkinEngine::IElementRegistry
{
public:
    CKeepingRegistry(THandler& handler, std::vector<GUI::ILightWidget*>& built)
        : m_handler(handler), m_built(built)
    {
    }
    // The end handler is dropped; only the start is registered again, under the element's name,
    // wrapped so its widget lands in `built`.
    void Add(const SkinEngine::SElementInfo& info, std::unique_ptr<SkinEngine::TStartHandler> start,
             std::unique_ptr<SkinEngine::TEndHandler>) override
    {
        // An element registered without a start handler gets no wrapper and adds nothing to
        // `built`.
        if (start != nullptr)
        {
            m_handler.GetParser().RegisterStartHandler(
                info.name, new CKeepingStart(m_handler, std::move(start), m_built));
        }
    }

private:
    THandler& m_handler;
    std::vector<GUI::ILightWidget*>& m_built;
};

// Fixture that parses a skin in both passes into a real native window and keeps each element's
// widget for inspection.
class SkinUIKnobElements : public CSkinUIFactoryTest
{
protected:
    SkinUIKnobElements()
    {
        // 400 by 300 matches both the harness and the SKIN element that Build writes around every
        // body.
        window.SetSize(C2DSize(400, 300));
        EXPECT_TRUE(window.CreateNativeViewInView(harness.ContentView()));
    }
    ~SkinUIKnobElements() override
    {
        // Teardown clears the data, destroys the native window, drains the run loop, then releases
        // the shared resources.
        data.Clear();
        window.DestroySystemObject();
        RunUntilIdle();
        GUI::CResourcesManager::GetInstance().ReleaseResources(false);
    }

    // Both passes over a skin of the body, each built element's widget kept in document order.
    bool Build(const std::string& body)
    {
        // Cleared first, so index 0 is always the first element of this body, whatever an earlier
        // Build in the same test kept.
        built.clear();
        // Every skin carries the gain model before the body, so `param_id="gain"` in any element
        // resolves to that parameter.
        const std::string path =
            Write(std::string("<SKIN width=\"400\" height=\"300\">") + kGainModel + body + "</SKIN>");
        // First pass; on failure the second pass never runs and `built` stays empty.
        if (!factory.PreParse(path.c_str()))
        {
            return false;
        }
        // The second pass starts from empty handlers. The factory's skin handlers go in first,
        // then every element is registered through the keeping registry so that its start is
        // wrapped.
        parser.ResetHandlers();
        parser.SetRootElement("SKIN");
        factory.RegisterSkinHandlers();
        // The registry only has to live through RegisterSkinElements; the wrappers it creates hold
        // the handler and `built`, not the registry.
        CKeepingRegistry registry(Handler(), built);
        SkinEngine::RegisterSkinElements(Handler(), registry);
        const bool result = parser.ParseFile(path.c_str());
        // One harness cycle lets the window process the new widgets before sizes are read; a
        // failed cycle is reported but does not change the returned parse result.
        EXPECT_TRUE(harness.RunCycle());
        return result;
    }
    // One element per attribute text, all of one kind.
    bool BuildEach(const char* element, const std::vector<std::string>& attributes)
    {
        std::string body;
        for (const std::string& text : attributes)
        {
            // For example, the text `images_count="64"` becomes `<IMAGE_PARAM_KNOB param_id="gain"
            // images_count="64"/>`; empty text leaves only a trailing space.
            body += std::string("<") + element + " param_id=\"gain\" " + text + "/>";
        }
        return Build(body);
    }
    template <class TWidget>
    TWidget& Built(size_t index)
    {
        // An index past the end or a widget of another type gives null, which is reported together
        // with the index.
        auto* widget = index < built.size() ? dynamic_cast<TWidget*>(built[index]) : nullptr;
        EXPECT_NE(widget, nullptr) << index;
        return *widget;
    }

    // A PNG of one opaque colour.
    void WritePng(const std::string& name, C2DSize size, uint32_t rgb = 0x808080) const
    {
        // One pixel per width times height, so 20 by 90 gives 1800 entries; 0xFF000000 sets full
        // alpha over the given colour.
        const std::vector<uint32_t> pixels(static_cast<size_t>(size.width * size.height), 0xFF000000u | rgb);
        // Written into the fixture's folder under the bare name, the same name the skins use in
        // their image attributes.
        EXPECT_TRUE(WritePremultipliedPng(folder.Join(name), pixels, size.width, size.height));
    }

    SkinEngine::TParam& Gain()
    {
        // Looks "gain" up in the model's dictionary and dereferences the result directly.
        return *SkinEngine::GetTypedObject<SkinEngine::TParam>(Model().GetObjectsDictionary(), "gain", false);
    }

    CWindowHarness harness{NSSize{400, 300}};
    // One entry per element start, in document order.
    std::vector<GUI::ILightWidget*> built;
};

// Each row is one knob attribute text and the frames, positions, pixel range, orientation and
// strip layout it should produce. The defaults are 2 frames, 2 positions, a range of 60, vertical
// movement and vertically stacked frames.
TEST_F(SkinUIKnobElements, KnobAttributesSetFramesPixelRangeAndBothOrientations)
{
    const struct
    {
        std::string attributes;
        int frames;
        // The parameter control's steps count.
        int positions;
        float pixelRange;
        bool horizontal;
        // True when the drawer takes the strip's frames as stacked vertically.
        bool stacked;
    } cases[] = {
        {"", 2, 2, 60, false, true},
        {R"(images_count="64")", 64, 64, 60, false, true},
        // Below 1 the strip is one frame and the knob keeps its positions.
        {R"(images_count="0")", 1, 2, 60, false, true},
        {R"(images_count="-5")", 1, 2, 60, false, true},
        {R"(images_count="many")", 2, 2, 60, false, true},
        {R"(pixel_range="-1")", 2, 2, 60, false, true},
        {R"(pixel_range="30")", 2, 2, 30, false, true},
        {R"(pixel_range="0")", 2, 2, 0, false, true},
        {R"(orientation="horizontal")", 2, 2, 60, true, true},
        {R"(orientation="Horizontal")", 2, 2, 60, false, true},
        {R"(image_orientation="horizontal")", 2, 2, 60, false, false},
        {R"(image_orientation="Horizontal")", 2, 2, 60, false, true},
        // The display settings come after the frame count and may change the positions.
        {R"(images_count="64" positions_count="5")", 64, 5, 60, false, true},
    };
    std::vector<std::string> attributes;
    for (const auto& c : cases)
    {
        attributes.push_back(c.attributes);
    }
    // All rows go into one skin, so widget i belongs to row i.
    ASSERT_TRUE(BuildEach("IMAGE_PARAM_KNOB", attributes));
    ASSERT_EQ(built.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.attributes);
        auto& knob = Built<CGUIImageParamKnob>(i);
        // Read after the connection to the model's parameter, which rebuilt the display configuration.
        EXPECT_EQ(&knob.GetParamControl().GetControlledParam(), &Gain());
        EXPECT_EQ(knob.GetGraphics().GetImagesCount(), c.frames);
        // The graphics' image count and the drawer's frame count must agree for every row.
        EXPECT_EQ(knob.GetGraphics().GetDrawer().GetFrameCount(), c.frames);
        EXPECT_EQ(knob.GetParamControl().GetStepsCount(), c.positions);
        EXPECT_EQ(knob.GetMouseControl().GetPixelRange(), c.pixelRange);
        // The keyboard control gets the same pixel range as the mouse control.
        EXPECT_EQ(knob.GetKeyboardControl().GetPixelRange(), c.pixelRange);
        EXPECT_EQ(knob.GetMouseControl().IsHorizontal(), c.horizontal);
        // Only image_orientation affects the strip layout, and orientation only affects the mouse
        // direction, as the two horizontal rows show.
        EXPECT_EQ(knob.GetGraphics().GetDrawer().IsVertical(), c.stacked);
    }
}

// One frame's size: a 20 by 90 strip of 3 vertical frames gives 20 by 30, and a 60 by 30 strip of
// 3 horizontal frames gives 20 by 30 too.
TEST_F(SkinUIKnobElements, KnobsAndMetersAreOneFrameLargeWhateverTheirWidthAndHeight)
{
    WritePng("v.png", C2DSize(20, 90));
    WritePng("h.png", C2DSize(60, 30));
    WritePng("short.png", C2DSize(20, 5));
    const struct
    {
        const char* element;
        std::string attributes;
        C2DSize size;
    } cases[] = {
        {"IMAGE_PARAM_KNOB", R"(image="v.png" images_count="3")", {20, 30}},
        {"IMAGE_PARAM_KNOB", R"(image="v.png" images_count="3" width="100" height="7")", {20, 30}},
        {"IMAGE_PARAM_KNOB", R"(image="h.png" images_count="3" image_orientation="horizontal")", {20, 30}},
        {"IMAGE_PARAM_KNOB", R"(image="v.png" images_count="0")", {20, 90}},
        // A strip shorter than its frame count has frames of no height.
        {"IMAGE_PARAM_KNOB", R"(image="short.png" images_count="10")", {20, 0}},
        {"IMAGE_PARAM_KNOB", R"(images_count="3")", {0, 0}},
        {"IMAGE_PARAM_METER", R"(image="v.png" images_count="3" width="100" height="100")", {20, 30}},
        {"IMAGE_PARAM_METER", R"(image="h.png" images_count="3" image_orientation="horizontal")", {20, 30}},
        {"IMAGE_PARAM_METER", R"(image="v.png" images_count="-5")", {20, 90}},
    };
    std::string body;
    for (const auto& c : cases)
    {
        // Knobs and meters share one skin, so each widget is checked only through the common
        // ILightWidget interface.
        body += std::string("<") + c.element + " param_id=\"gain\" " + c.attributes + "/>";
    }
    ASSERT_TRUE(Build(body));
    ASSERT_EQ(built.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].attributes);
        EXPECT_EQ(built[i]->GetGraphics().GetSize(), cases[i].size);
        // The graphics and the widget must report the same size.
        EXPECT_EQ(built[i]->GetSize(), cases[i].size);
    }
}

// Rows pair slider attribute texts with the expected orientation, margins, track and thumb
// centres, size, pixel range and steps. Here −1 for a centre means none was set, and −1 for
// positions means no steps.
TEST_F(SkinUIKnobElements, SliderAttributesSetTrackThumbSizeAndPixelRange)
{
    WritePng("v.png", C2DSize(10, 100));
    WritePng("h.png", C2DSize(100, 10));
    WritePng("thumb.png", C2DSize(11, 11));
    const std::string vertical = R"(image="v.png" thumb_image="thumb.png" )";
    const std::string horizontal = R"(image="h.png" thumb_image="thumb.png" orientation="horizontal" )";
    const struct
    {
        std::string attributes;
        bool horizontal;
        int marginBefore, marginAfter;
        // The track and thumb centres the graphics report, as given by h_center, v_center,
        // thumb_h_center and thumb_v_center.
        C2DPoint trackCentre, thumbCentre;
        C2DSize size;
        float pixelRange;
        int positions;
    } cases[] = {
        // The thumb's middle (5, 5) on the track's middle: it reaches 5 pixels past each end.
        {vertical, false, 0, 0, {-1, -1}, {-1, -1}, {11, 110}, 100, -1},
        {horizontal, true, 0, 0, {-1, -1}, {-1, -1}, {110, 11}, 100, -1},
        {vertical + R"(orientation="Horizontal")", false, 0, 0, {-1, -1}, {-1, -1}, {11, 110}, 100, -1},
        {horizontal + R"(margin_before="10" margin_after="20")",
         true,
         10,
         20,
         {-1, -1},
         {-1, -1},
         {100, 11},
         70,
         -1},
        // Margins that leave no track leave no pixel range either, rather than a negative one.
        {horizontal + R"(margin_before="60" margin_after="60")",
         true,
         60,
         60,
         {-1, -1},
         {-1, -1},
         {100, 11},
         0,
         -1},
        {vertical + R"(h_center="2" v_center="7")", false, 0, 0, {2, 7}, {-1, -1}, {13, 110}, 100, -1},
        {vertical + R"(thumb_h_center="0" thumb_v_center="3")",
         false,
         0,
         0,
         {-1, -1},
         {0, 3},
         {15, 110},
         100,
         -1},
        {horizontal + R"(width="200")", true, 0, 0, {-1, -1}, {-1, -1}, {200, 11}, 190, -1},
        {vertical + R"(height="50")", false, 0, 0, {-1, -1}, {-1, -1}, {11, 50}, 40, -1},
        {vertical + R"(width="-1" height="-1")", false, 0, 0, {-1, -1}, {-1, -1}, {11, 110}, 100, -1},
        // An explicit pixel range comes after the size and outlasts the layout's placing of the slider.
        {horizontal + R"(width="200" pixel_range="100")", true, 0, 0, {-1, -1}, {-1, -1}, {200, 11}, 100, -1},
        {vertical + R"(pixel_range="-1")", false, 0, 0, {-1, -1}, {-1, -1}, {11, 110}, 100, -1},
        {vertical + R"(positions_count="5")", false, 0, 0, {-1, -1}, {-1, -1}, {11, 110}, 100, 5},
    };
    // Every row is wrapped in one IMAGE_PARAM_SLIDER with `param_id="gain"`, so slider i belongs
    // to row i.
    std::vector<std::string> attributes;
    for (const auto& c : cases)
    {
        attributes.push_back(c.attributes);
    }
    ASSERT_TRUE(BuildEach("IMAGE_PARAM_SLIDER", attributes));
    ASSERT_EQ(built.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.attributes);
        auto& slider = Built<CSkinLinearParamSlider>(i);
        const auto& graphics = slider.GetGraphics();
        // The slider must be bound to the model's gain parameter itself, not to a copy or to the
        // fallback.
        EXPECT_EQ(&slider.GetParamControl().GetControlledParam(), &Gain());
        EXPECT_EQ(graphics.GetTrackDrawer().IsHorizontal(), c.horizontal);
        // The track drawer and the mouse control must agree on direction.
        EXPECT_EQ(slider.GetMouseControl().IsHorizontal(), c.horizontal);
        EXPECT_EQ(graphics.GetTrackDrawer().GetMarginBefore(), c.marginBefore);
        EXPECT_EQ(graphics.GetTrackDrawer().GetMarginAfter(), c.marginAfter);
        EXPECT_EQ(graphics.GetTrackCenter(), c.trackCentre);
        EXPECT_EQ(graphics.GetThumbCenter(), c.thumbCentre);
        EXPECT_EQ(graphics.GetSize(), c.size);
        EXPECT_EQ(slider.GetSize(), c.size);
        EXPECT_EQ(slider.GetMouseControl().GetPixelRange(), c.pixelRange);
        EXPECT_EQ(slider.GetKeyboardControl().GetPixelRange(), c.pixelRange);
        EXPECT_EQ(slider.GetParamControl().GetStepsCount(), c.positions);
    }
}

// Rows give a linear meter's attributes and the track orientation, margins and size they should
// produce, using a 10 by 100 vertical track, a 100 by 10 horizontal one and an 11 by 11 thumb.
TEST_F(SkinUIKnobElements, LinearMeterAttributesSetTheBarAndItsSize)
{
    WritePng("v.png", C2DSize(10, 100));
    WritePng("h.png", C2DSize(100, 10));
    WritePng("thumb.png", C2DSize(11, 11));
    const struct
    {
        std::string attributes;
        bool horizontal;
        int marginBefore, marginAfter;
        C2DSize size;
    } cases[] = {
        // Without thumb images the meter is as large as its track.
        {R"(image="v.png")", false, 0, 0, {10, 100}},
        {R"(image="v.png" thumb_image="thumb.png")", false, 0, 0, {11, 110}},
        {R"(image="h.png" orientation="horizontal")", true, 0, 0, {100, 10}},
        {R"(image="h.png" orientation="Horizontal")", false, 0, 0, {100, 10}},
        {R"(image="h.png" orientation="horizontal" margin_before="3" margin_after="4")",
         true,
         3,
         4,
         {100, 10}},
        {R"(image="h.png" orientation="horizontal" width="200")", true, 0, 0, {200, 10}},
        {R"(image="v.png" height="40")", false, 0, 0, {10, 40}},
    };
    std::vector<std::string> attributes;
    for (const auto& c : cases)
    {
        attributes.push_back(c.attributes);
    }
    ASSERT_TRUE(BuildEach("IMAGE_PARAM_LINEAR_METER", attributes));
    ASSERT_EQ(built.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.attributes);
        auto& meter = Built<CGUIImageParamLinearMeter>(i);
        // Meters are read through a parameter viewer rather than a parameter control; this one
        // must point at gain.
        EXPECT_EQ(&meter.GetParamViewer().GetParam(), &Gain());
        EXPECT_EQ(meter.GetGraphics().GetTrackDrawer().IsHorizontal(), c.horizontal);
        EXPECT_EQ(meter.GetGraphics().GetTrackDrawer().GetMarginBefore(), c.marginBefore);
        EXPECT_EQ(meter.GetGraphics().GetTrackDrawer().GetMarginAfter(), c.marginAfter);
        EXPECT_EQ(meter.GetGraphics().GetSize(), c.size);
        EXPECT_EQ(meter.GetSize(), c.size);
    }
}

TEST_F(SkinUIKnobElements, ImagesLandInTheirStatesSlots)
{
    // Each file is square with its own side, which tells it apart in a catalog.
    const char* const kFiles[] = {"i1", "i2", "i3", "i4", "i5", "s1", "s2",
                                  "s3", "s4", "t1", "t2", "t3", "t4"};
    // Sides run 1 to 13 in list order: i1 to i5 are 1 to 5, s1 to s4 are 6 to 9, and t1 to t4 are
    // 10 to 13.
    int side = 1;
    for (const char* file : kFiles)
    {
        WritePng(std::string(file) + ".png", C2DSize(side, side));
        ++side;
    }
    const std::string knobImages =
        R"(image="i1.png" image_disabled="i2.png" image_hover="i3.png" image_focus="i4.png" image_pushed="i5.png")";
    const std::string linearImages =
        R"(image="i1.png" image_disabled="i2.png" image_hover="i3.png" image_focus="i4.png" )"
        R"(image_selected="s1.png" image_selected_disabled="s2.png" image_selected_hover="s3.png" )"
        R"(image_selected_focus="s4.png" thumb_image="t1.png" thumb_image_disabled="t2.png" )"
        R"(thumb_image_hover="t3.png" thumb_image_focus="t4.png")";
    // Both meters get the same attributes as their editing counterparts, so any state they lack
    // must be dropped rather than misplaced.
    ASSERT_TRUE(Build("<IMAGE_PARAM_KNOB param_id=\"gain\" " + knobImages +
                      "/><IMAGE_PARAM_SLIDER param_id=\"gain\" " + linearImages +
                      "/><IMAGE_PARAM_LINEAR_METER param_id=\"gain\" " + linearImages +
                      "/><IMAGE_PARAM_METER param_id=\"gain\" " + knobImages + "/>"));
    ASSERT_EQ(built.size(), 4u);
    auto& knob = Built<CGUIImageParamKnob>(0);
    auto& slider = Built<CSkinLinearParamSlider>(1);
    auto& linear = Built<CGUIImageParamLinearMeter>(2);
    auto& meter = Built<CGUIImageParamMeter>(3);
    const Graphics::CImageCatalog* const knobStrips = &knob.GetGraphics().GetDrawer().GetCatalog();
    const Graphics::CImageCatalog* const meterStrips = &meter.GetGraphics().GetDrawer().GetCatalog();
    // The side of the image in each slot, 0 for an empty one; slots are disabled, normal, focus, hover,
    // pushed.
    const struct
    {
        const char* what;
        const Graphics::CImageCatalog* catalog;
        std::vector<int> sides;
    } cases[] = {
        {"knob", knobStrips, {2, 1, 4, 3, 5}},
        {"slider track", &slider.GetGraphics().GetTrackDrawer().GetFirstCatalog(), {2, 1, 4, 3}},
        {"slider selected track", &slider.GetGraphics().GetTrackDrawer().GetSecondCatalog(), {7, 6, 9, 8}},
        {"slider thumb", &slider.GetGraphics().GetThumbDrawer().GetCatalog(), {11, 10, 13, 12}},
        // The meters have a normal and a disabled look only.
        {"linear meter track", &linear.GetGraphics().GetTrackDrawer().GetFirstCatalog(), {2, 1}},
        {"linear meter selected track", &linear.GetGraphics().GetTrackDrawer().GetSecondCatalog(), {7, 6}},
        {"linear meter thumb", &linear.GetGraphics().GetThumbDrawer().GetCatalog(), {11, 10}},
        {"meter", meterStrips, {2, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The slot count is asserted first, so the loop never indexes past the expected sides; a
        // mismatch stops the whole test.
        ASSERT_EQ(c.catalog->GetCount(), static_cast<int>(c.sides.size()));
        for (int slot = 0; slot < c.catalog->GetCount(); ++slot)
        {
            const Graphics::ISharedImage* image = c.catalog->GetImage(slot);
            // An empty slot counts as side 0, so an image that should be there fails on its value
            // instead of crashing.
            EXPECT_EQ(image != nullptr ? image->GetSize().width : 0, c.sides[static_cast<size_t>(slot)])
                << slot;
        }
    }
}

// A slider whose selected track has one named file that is missing, and an image meter with no
// images at all.
TEST_F(SkinUIKnobElements, MissingStateImagesLeaveSlotsEmptyOrTakeTheLoadersFallback)
{
    WritePng("track.png", C2DSize(10, 50));
    WritePng("selected.png", C2DSize(8, 50));
    WritePng("thumb.png", C2DSize(12, 12));
    ASSERT_TRUE(Build(R"(<IMAGE_PARAM_SLIDER param_id="gain" image="track.png" image_selected="selected.png"
                             thumb_image="thumb.png" image_selected_focus="missing.png"/>
                         <IMAGE_PARAM_METER param_id="gain"/>)"));
    ASSERT_EQ(built.size(), 2u);
    auto& slider = Built<CSkinLinearParamSlider>(0);
    const Graphics::CImageCatalog& selected = slider.GetGraphics().GetTrackDrawer().GetSecondCatalog();
    // A state without its own attribute takes the base image's file; a named file that is missing gives
    // none.
    ASSERT_NE(selected.GetImage(GUI::IWidgetBase::kMouseOver), nullptr);
    // The hover slot has no attribute of its own, so it reuses selected.png at 8 by 50.
    EXPECT_EQ(selected.GetImage(GUI::IWidgetBase::kMouseOver)->GetSize(), C2DSize(8, 50));
    EXPECT_EQ(selected.GetImage(GUI::IWidgetBase::kFocused), nullptr);
    // The width 12 comes from the thumb, wider than both tracks; the height 61 is the 50-pixel
    // track plus 12 less one, as 110 was 100 plus 11 less one.
    EXPECT_EQ(slider.GetSize(), C2DSize(12, 61));

    auto& meter = Built<CGUIImageParamMeter>(1);
    // Slot 1 is the normal look; without an image it stays empty and the meter has no size.
    EXPECT_EQ(meter.GetGraphics().GetDrawer().GetCatalog().GetImage(1), nullptr);
    EXPECT_EQ(meter.GetSize(), C2DSize(0, 0));
}

// Rows give the element, the mouse_sensitive text or null for none, and the expected sensitivity.
TEST_F(SkinUIKnobElements, EditorsTakeTheMouseAndMetersIgnoreItUnlessTold)
{
    const struct
    {
        const char* element;
        const char* sensitive;
        bool expected;
    } cases[] = {
        {"IMAGE_PARAM_KNOB", nullptr, true},          {"IMAGE_PARAM_KNOB", "false", false},
        {"IMAGE_PARAM_KNOB", "False", true},          {"IMAGE_PARAM_SLIDER", nullptr, true},
        {"IMAGE_PARAM_SLIDER", "false", false},       {"IMAGE_PARAM_METER", nullptr, false},
        {"IMAGE_PARAM_METER", "true", true},          {"IMAGE_PARAM_METER", "yes", false},
        {"IMAGE_PARAM_LINEAR_METER", nullptr, false}, {"IMAGE_PARAM_LINEAR_METER", "true", true},
    };
    std::string body;
    for (const auto& c : cases)
    {
        // The attribute is written only when the row has a text; a null row tests the element's
        // default.
        body += std::string("<") + c.element + " param_id=\"gain\"" +
                (c.sensitive != nullptr ? std::string(" mouse_sensitive=\"") + c.sensitive + "\"" : "") +
                "/>";
    }
    ASSERT_TRUE(Build(body));
    ASSERT_EQ(built.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(std::string(cases[i].element) + " " +
                     (cases[i].sensitive ? cases[i].sensitive : "<none>"));
        EXPECT_EQ(built[i]->IsMouseSensitive(), cases[i].expected);
    }
}

// A second MODEL element exposes each widget's value and two positions counts under their ids.
TEST_F(SkinUIKnobElements, EditorsPublishAWritableValueAndMetersAReadOnlyOne)
{
    const std::string body =
        R"(<MODEL><EXPOSED_OBJECTS object_ids="k.value;s.value;m.value;lm.value;k.positions_count;lm.positions_count"/></MODEL>
        <IMAGE_PARAM_KNOB id="k" param_id="gain" images_count="11"/>
        <IMAGE_PARAM_SLIDER id="s" param_id="gain"/>
        <IMAGE_PARAM_METER id="m" param_id="gain" images_count="11"/>
        <IMAGE_PARAM_LINEAR_METER id="lm" param_id="gain"/>)";
    ASSERT_TRUE(Build(body));
    auto& dictionary = Model().GetObjectsDictionary();
    for (const char* name : {"k.value", "s.value"})
    {
        SCOPED_TRACE(name);
        auto* value = SkinEngine::GetTypedObject<SkinEngine::TParam>(dictionary, name, false);
        ASSERT_NE(value, nullptr);
        // Editors publish their value with the gain parameter's range, 0 to 1.
        EXPECT_EQ(value->GetInfo().GetMin(), 0.0f);
        EXPECT_EQ(value->GetInfo().GetMax(), 1.0f);
    }
    for (const char* name : {"m.value", "lm.value"})
    {
        SCOPED_TRACE(name);
        EXPECT_NE(SkinEngine::GetTypedObject<SkinEngine::TConstParam>(dictionary, name, false), nullptr);
        // Meters publish their value only as a read-only parameter; the lookup as a writable one
        // must fail.
        EXPECT_EQ(SkinEngine::GetTypedObject<SkinEngine::TParam>(dictionary, name, false), nullptr);
    }
    // Writing the knob's value moves the parameter, which every widget over it follows.
    auto* knobValue = SkinEngine::GetTypedObject<SkinEngine::TParam>(dictionary, "k.value", false);
    knobValue->SetValue(0.3f);
    // The write goes through to the shared gain parameter, and the image meter over the same
    // parameter reads it back as 0.3.
    EXPECT_FLOAT_EQ(Gain().GetValue(), 0.3f);
    auto* meterValue = SkinEngine::GetTypedObject<SkinEngine::TConstParam>(dictionary, "m.value", false);
    EXPECT_FLOAT_EQ(meterValue->GetValue(), 0.3f);
    auto* positions = SkinEngine::GetTypedObject<SkinEngine::TParam>(dictionary, "k.positions_count", false);
    ASSERT_NE(positions, nullptr);
    // The knob's positions follow its images_count of 11, as in the attribute test where positions
    // follow the frame count.
    EXPECT_EQ(positions->GetValue(), 11.0f);
    EXPECT_NE(SkinEngine::GetTypedObject<SkinEngine::TConstParam>(dictionary, "lm.positions_count", false),
              nullptr);
}

// Two elements name an unknown parameter and two give none; each still builds its widget, and each
// widget is bound to the fallback parameter.
TEST_F(SkinUIKnobElements, AnUnknownParameterFailsThePassAndLeavesTheWidgetsOnThePlaceholder)
{
    // Build returns false because the parse fails, yet `built` holds all four widgets, since the
    // keeping start records the widget whatever the start returns.
    EXPECT_FALSE(Build(R"(<IMAGE_PARAM_KNOB param_id="nothing"/><IMAGE_PARAM_SLIDER/>
                          <IMAGE_PARAM_METER param_id="nothing"/><IMAGE_PARAM_LINEAR_METER/>)"));
    ASSERT_EQ(built.size(), 4u);
    SkinEngine::TParam& placeholder = Model().GetFallbackParam();
    EXPECT_EQ(&Built<CGUIImageParamKnob>(0).GetParamControl().GetControlledParam(), &placeholder);
    EXPECT_EQ(&Built<CSkinLinearParamSlider>(1).GetParamControl().GetControlledParam(), &placeholder);
    EXPECT_EQ(&Built<CGUIImageParamMeter>(2).GetParamViewer().GetParam(), &placeholder);
    EXPECT_EQ(&Built<CGUIImageParamLinearMeter>(3).GetParamViewer().GetParam(), &placeholder);
    // Two messages name the unknown identifier "nothing", the other two come from the elements
    // without param_id.
    EXPECT_EQ(Count("nothing: Unknown identifier (object does not exist)."), 2);
    EXPECT_EQ(Count(": Unknown identifier (object does not exist)."), 2);
}

} // namespace
} // namespace ZindelTesting
