// A skin of nested layout elements around coloured boxes, built in a window: where the boxes land in the
// window's pixels, and a box hidden through its published visibility.
#include "SkinUIFactoryFixture.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include "core/attributes/NamedAttributeReaders.h"
#include "core/events/TReturnCommand.h"
#include "graphics/CColorDrawer.h"
#include "gui/CGraphicsLightWidget.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/TypedObjects.h"
#include "skin/ui/SkinBuildSteps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
using Containers::IConstNamedAttributes;

// BOX: a light widget filled with its "color", of its "width" and "height", added as any widget is.
class CBoxStart : public SkinEngine::TStartHandler
{
public:
    explicit CBoxStart(SkinEngine::CSkinUIElementsHandler& handler) : m_handler(handler) {}
    bool Execute(const IConstNamedAttributes& attributes) override
    {
        m_handler.PushTextStyle(attributes);
        const Core::C2DSize size(Containers::GetIntAttribute(attributes, "width", 0),
                                 Containers::GetIntAttribute(attributes, "height", 0));
        auto* drawer = new Graphics::CColorDrawer(
            Containers::GetColorAttribute(attributes, "color", Graphics::CColor()), true);
        drawer->SetSize(size);
        return AddWidget(m_handler, new GUI::LightWidgets::CGraphicsLightWidget(drawer, 1), attributes,
                         SkinEngine::EMouseDefault::kSensitive, SkinEngine::SCellSize::Fixed(size));
    }

private:
    SkinEngine::CSkinUIElementsHandler& m_handler;
};

// Closes a BOX as every widget element closes.
class CBoxEnd : public SkinEngine::TEndHandler
{
public:
    explicit CBoxEnd(SkinEngine::ISkinBuildContext& context) : m_context(context) {}
    bool Execute() override { return SkinEngine::EndWidget(m_context); }

private:
    SkinEngine::ISkinBuildContext& m_context;
};

class CSkinUILayoutWindowTest : public CSkinUIFactoryTest
{
protected:
    CSkinUILayoutWindowTest()
    {
        window.SetSize(Core::C2DSize(120, 90));
        EXPECT_TRUE(window.CreateNativeViewInView(harness.ContentView()));
    }
    ~CSkinUILayoutWindowTest() override
    {
        data.Clear();
        window.DestroySystemObject();
        RunUntilIdle();
    }

    // Both passes, with BOX known to the widget pass.
    bool Build(const std::string& content)
    {
        const std::string path = Write(content);
        if (!factory.PreParse(path.c_str()))
        {
            return false;
        }
        parser.ResetHandlers();
        parser.SetRootElement("SKIN");
        factory.RegisterSkinHandlers();
        parser.RegisterStartHandler("BOX", new CBoxStart(Handler()));
        parser.RegisterEndHandler("BOX", new CBoxEnd(Handler()));
        return parser.ParseFile(path.c_str());
    }

    CWindowHarness harness{NSSize{120, 90}};
};

TEST_F(CSkinUILayoutWindowTest, NestedLayoutsPlaceTheBoxesAndTheModelHidesOne)
{
    ASSERT_TRUE(Build(R"(
<SKIN width="100" height="80" background_color="#000000" internal_h_align="left" internal_v_align="top">
  <MODEL><EXPOSED_OBJECTS object_ids="b3.visible"/></MODEL>
  <COLUMN h_align="left" margin="5" spacing="4">
    <ROW spacing="2">
      <BOX id="b1" color="#FF0000" width="20" height="10"/>
      <BOX id="b2" color="#00FF00" width="30" height="10"/>
    </ROW>
    <TABLE h_align="left" h_spacing="3" v_spacing="1">
      <TABLE_ROW>
        <BOX color="#0000FF" width="10" height="10"/>
        <BOX id="b3" color="#FFFF00" width="10" height="12"/>
      </TABLE_ROW>
      <TABLE_ROW>
        <BOX color="#FF00FF" width="10" height="10" v_align="top"/>
      </TABLE_ROW>
    </TABLE>
  </COLUMN>
</SKIN>)"));
    ASSERT_TRUE(harness.RunCycle());
    harness.DumpIfRequested("built");

    static const struct
    {
        const char* box;
        int x, y, width, height;
        uint32_t color;
    } kBoxes[] = {
        {"b1", 5, 5, 20, 10, 0xFFFF0000u},
        {"b2", 27, 5, 30, 10, 0xFF00FF00u},
        // The table's first row is as high as its highest cell, which the other one is centred in.
        {"blue", 5, 20, 10, 10, 0xFF0000FFu},
        {"b3", 18, 19, 10, 12, 0xFFFFFF00u},
        {"magenta", 5, 32, 10, 10, 0xFFFF00FFu},
    };
    for (const auto& box : kBoxes)
    {
        SCOPED_TRACE(box.box);
        const double right = box.x + box.width - 1;
        const double bottom = box.y + box.height - 1;
        for (const NSPoint corner : {NSPoint{double(box.x), double(box.y)}, NSPoint{right, double(box.y)},
                                     NSPoint{double(box.x), bottom}, NSPoint{right, bottom}})
        {
            EXPECT_EQ(harness.Pixel(corner), box.color) << corner.x << "," << corner.y;
        }
        // Just outside, to the left and above, is the background or another box.
        EXPECT_NE(harness.Pixel(NSPoint{double(box.x - 1), double(box.y)}), box.color);
        EXPECT_NE(harness.Pixel(NSPoint{double(box.x), double(box.y - 1)}), box.color);
    }

    // The skin's model writes the box's visibility as it writes any parameter.
    auto* visible = SkinEngine::GetTypedObject<SkinEngine::TParam>(data.GetSkinModel().GetObjectsDictionary(),
                                                                   "b3.visible", false);
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->GetValue(), 1.0f);
    visible->SetValue(0);
    ASSERT_TRUE(harness.RunCycle());
    EXPECT_EQ(harness.Pixel(NSPoint{20, 22}), 0xFF000000u);
    // The others stay where they were.
    EXPECT_EQ(harness.Pixel(NSPoint{6, 22}), 0xFF0000FFu);
    EXPECT_EQ(harness.Pixel(NSPoint{6, 33}), 0xFFFF00FFu);
}

// The first column of the row at `y` that has the colour, or -1.
int FirstColumnOf(CWindowHarness& harness, double y, uint32_t color)
{
    for (int x = 0; x < 120; ++x)
    {
        if (harness.Pixel(NSPoint{double(x), y}) == color)
        {
            return x;
        }
    }
    return -1;
}

// Each row holds a text and a box after it: the text of the model string takes the width of the string it
// is linked to, as the fixed text of the same words does, not the width of the empty text it showed before,
// and lays its row out again at each new value; with a width of its own it keeps that width.
TEST_F(CSkinUILayoutWindowTest, ATextOfAModelStringIsAsWideAsTheLinkedStringAndFollowsItsChanges)
{
    ASSERT_TRUE(Build(R"(
<SKIN width="120" height="90" background_color="#000000" internal_h_align="left" internal_v_align="top">
  <MODEL><STRING id="name" default="model"/></MODEL>
  <COLUMN h_align="left" margin="5" spacing="4" text_color="#FFFFFF">
    <ROW h_align="left" spacing="2"><TEXT value="model"/><BOX color="#FF0000" width="10" height="10"/></ROW>
    <ROW h_align="left" spacing="2"><TEXT string_id="name"/><BOX color="#00FF00" width="10" height="10"/></ROW>
    <ROW h_align="left" spacing="2"><TEXT value="model string"/><BOX color="#0000FF" width="10" height="10"/></ROW>
    <ROW h_align="left" spacing="2"><TEXT string_id="name" width="40"/><BOX color="#FFFF00" width="10" height="10"/></ROW>
  </COLUMN>
</SKIN>)"));
    ASSERT_TRUE(harness.RunCycle());
    harness.DumpIfRequested("linked");
    const auto boxColumn = [&](uint32_t color)
    {
        for (double y = 0; y < 90; ++y)
        {
            const int x = FirstColumnOf(harness, y, color);
            if (x >= 0)
            {
                return x;
            }
        }
        return -1;
    };
    // A box moved by a relayout leaves nothing of itself where it stood.
    const auto pixelsOf = [&](uint32_t color)
    {
        int count = 0;
        for (double y = 0; y < 90; ++y)
        {
            for (double x = 0; x < 120; ++x)
            {
                count += harness.Pixel(NSPoint{x, y}) == color ? 1 : 0;
            }
        }
        return count;
    };
    const int shortText = boxColumn(0xFFFF0000u);
    const int longText = boxColumn(0xFF0000FFu);
    ASSERT_GT(shortText, 20) << "the fixed text is as wide as its word";
    ASSERT_GT(longText, shortText);
    EXPECT_EQ(boxColumn(0xFF00FF00u), shortText) << "sized to the linked string";
    EXPECT_EQ(boxColumn(0xFFFFFF00u), 5 + 40 + 2) << "a text with a width keeps it";

    auto* name = SkinEngine::GetTypedObject<SkinEngine::TString>(data.GetSkinModel().GetObjectsDictionary(),
                                                                 "name", false);
    ASSERT_NE(name, nullptr);
    static const struct
    {
        const char* value;
        int row; // the row of fixed text whose box the linked text's box must stand beside, or -1
    } kChanges[] = {{"model string", 2}, {"m", -1}, {"model", 0}};
    for (const auto& change : kChanges)
    {
        SCOPED_TRACE(change.value);
        name->SetValue(change.value);
        ASSERT_TRUE(harness.RunCycle());
        harness.DumpIfRequested(change.value);
        const int column = boxColumn(0xFF00FF00u);
        if (change.row == -1)
        {
            EXPECT_GT(column, 5) << "a shorter text still has its width";
            EXPECT_LT(column, shortText) << "and gives the room back";
        }
        else
        {
            EXPECT_EQ(column, change.row == 0 ? shortText : longText);
        }
        EXPECT_EQ(pixelsOf(0xFF00FF00u), 100);
        EXPECT_EQ(boxColumn(0xFFFFFF00u), 5 + 40 + 2);
        EXPECT_EQ(boxColumn(0xFFFF0000u), shortText) << "the other rows stay where they were";
    }
}

// A parameter's value text without a width is as wide as each value it shows: the box after it moves.
TEST_F(CSkinUILayoutWindowTest, AValueTextWithoutAWidthFollowsTheValuesWidth)
{
    ASSERT_TRUE(Build(R"(
<SKIN width="120" height="90" background_color="#000000" internal_h_align="left" internal_v_align="top">
  <MODEL><PARAM id="p" min="0" max="100000" default="1"/></MODEL>
  <ROW h_align="left" v_align="top" margin="5" spacing="2" text_color="#FFFFFF">
    <PARAM_TEXT param_id="p"/><BOX color="#00FF00" width="10" height="10"/>
  </ROW>
</SKIN>)"));
    ASSERT_TRUE(harness.RunCycle());
    const auto boxColumn = [&]
    {
        for (double y = 0; y < 90; ++y)
        {
            const int x = FirstColumnOf(harness, y, 0xFF00FF00u);
            if (x >= 0)
            {
                return x;
            }
        }
        return -1;
    };
    const int oneDigit = boxColumn();
    ASSERT_GT(oneDigit, 5);
    auto* p = SkinEngine::GetTypedObject<SkinEngine::TParam>(data.GetSkinModel().GetObjectsDictionary(), "p",
                                                             false);
    ASSERT_NE(p, nullptr);
    p->SetValue(100000);
    ASSERT_TRUE(harness.RunCycle());
    harness.DumpIfRequested("six digits");
    EXPECT_GT(boxColumn(), oneDigit + 20);
    p->SetValue(1);
    ASSERT_TRUE(harness.RunCycle());
    EXPECT_EQ(boxColumn(), oneDigit);
}

} // namespace
} // namespace ZindelTesting
