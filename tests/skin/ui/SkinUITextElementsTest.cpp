// The text, image, edit-box and tooltip elements: which text they show, how they size themselves, the
// settings of the native boxes, the parts of a nine-image frame and what the tooltips answer.
#include "SkinElementsFixture.h"
#include "support/WindowHarness.h"

#include "graphics/CTextDrawer.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CTextLightWidget.h"
#include "gui/CTooltip.h"
#include "skin/model/TypedObjects.h"
#include "skin/widgets/CGUIImageGroupBox.h"
#include "skin/widgets/CGUIParamTextControl.h"
#include "skin/widgets/CGUIParamTextWidget.h"
#include "skin/widgets/CGUIStringEditableViewer.h"
#include "skin/widgets/CGUIStringViewer.h"
#include "skin/widgets/CGUISysParamTextEditBox.h"
#include "skin/widgets/CGUISysParamTooltip.h"
#include "skin/widgets/CGUISysStringEditBox.h"
#include "skin/widgets/CGUISysStringTooltip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
using Core::C2DPoint;
using Core::C2DSize;
using Graphics::CColor;
namespace Widgets = DataModel::GUIWidgets;

// Its measured one-line width must exceed 80 pixels, so that the width-80 cases below have to
// break it into several lines.
const char* const kLongText = "several words that need more than eighty pixels";
// Each Build that takes this as its third argument gets a STRING object "name" whose value starts
// as "from the model"; the elements' string_id attributes refer to it.
const char* const kStringModel = R"(<STRING id="name" default="from the model"/>)";

class CSkinUITextElementsTest : public CSkinElementsTest
{
protected:
    // A PNG of one opaque colour in the skin's folder.
    void WritePng(const std::string& name, C2DSize size) const
    {
        // One pixel value per pixel, all the same, so a 30 x 20 picture gets 600 entries.
        const std::vector<uint32_t> pixels(static_cast<size_t>(size.width * size.height), 0xFF808080u);
        // EXPECT rather than ASSERT: a failed write is reported, but the calling test still runs
        // and then fails on the picture's size.
        EXPECT_TRUE(WritePremultipliedPng(folder.Join(name), pixels, size.width, size.height));
    }
    // The text's size measured as the skin's text elements measure it.
    static C2DSize Measure(Graphics::CTextDrawer& drawer, int widthLimit)
    {
        // A limit of 0 stands for no width limit, as the -1 cases of the size test use it.
        return drawer.GetTextSize(widthLimit);
    }
};

TEST_F(CSkinUITextElementsTest, TextShowsTheModelStringOverItsValue)
{
    // The first TEXT has both string_id and value, to show that the model string wins; the last
    // TEXT has no text at all.
    ASSERT_TRUE(
        Build(R"(<TEXT string_id="name" value="ignored"/><TEXT value="plain"/><TEXT/>)", {}, kStringModel));
    auto* viewer = Last<Widgets::CGUIStringViewer>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_STREQ("from the model", viewer->GetStringViewer().GetValue());
    // Only the plain texts are CTextLightWidgets. The string-bound TEXT became the
    // CGUIStringViewer, so two are expected here, in the order they were built.
    std::vector<GUI::LightWidgets::CTextLightWidget*> texts;
    for (GUI::ILightWidget* widget : data.widgets)
    {
        if (auto* text = dynamic_cast<GUI::LightWidgets::CTextLightWidget*>(widget))
        {
            texts.push_back(text);
        }
    }
    ASSERT_EQ(2u, texts.size());
    EXPECT_STREQ("plain", texts[0]->GetText().GetValue());
    const char* none = texts[1]->GetText().GetValue();
    // A TEXT without a value may hold either no text or an empty one; both are accepted.
    EXPECT_TRUE(none == nullptr || *none == '\0');
    // Texts are labels: the pointer goes through them unless the skin says otherwise.
    EXPECT_FALSE(texts[0]->IsMouseSensitive());
    EXPECT_TRUE(texts[0]->GetGraphics().IsTransparent());
}

TEST_F(CSkinUITextElementsTest, TextSizeFollowsTheGivenWidthAndHeight)
{
    const struct
    {
        const char* attributes;
        // The test measures with a limit of 0 for this case.
        int width;  // -1: the text's unlimited width
        int height; // -1: the text's height within the width (unlimited when there is none)
        bool wordBreak;
    } cases[] = {
        {R"(word_break="true")", -1, -1, false},
        {R"(word_break="true" width="80")", 80, -1, true},
        {R"(word_break="true" width="80" height="7")", 80, 7, true},
        {R"(height="30")", -1, 30, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // Each Build replaces the previous skin, so Last finds the TEXT made for this case.
        ASSERT_TRUE(Build(std::string("<TEXT value=\"") + kLongText + "\" " + c.attributes + "/>"));
        auto* text = Last<GUI::LightWidgets::CTextLightWidget>();
        ASSERT_NE(text, nullptr);
        Graphics::CTextDrawer& drawer = text->GetGraphics();
        // The bit is expected only when word_break comes with a width: word_break alone (the first
        // case) leaves it clear.
        EXPECT_EQ(c.wordBreak, (drawer.GetTextFormat()[0] & 2) != 0);
        // Example: width 80 without height gives an expected size of 80 by the height measured
        // within 80 pixels; adding height 7 keeps 80 and forces the height to 7, even if the text
        // would need more.
        const C2DSize measured = Measure(drawer, c.width == -1 ? 0 : c.width);
        const C2DSize expected(c.width == -1 ? measured.width : c.width,
                               c.height == -1 ? measured.height : c.height);
        EXPECT_EQ(expected, drawer.GetSize());
        // Guards against a case where the measured and the stored size agree only because both are
        // zero.
        EXPECT_GT(drawer.GetSize().width, 0);
        EXPECT_GT(drawer.GetSize().height, 0);
    }
}

// A multi-line text is as high as the lines it breaks into, each as high as the one-line text.
TEST_F(CSkinUITextElementsTest, MultiLineTextsAreAsHighAsTheirLines)
{
    ASSERT_TRUE(Build(std::string("<TEXT value=\"") + kLongText + "\"/>"));
    const C2DSize oneLine = Last<GUI::LightWidgets::CTextLightWidget>()->GetGraphics().GetSize();
    // The one-line width must pass 80, or the width-80 case below would fit on one line and prove
    // nothing.
    ASSERT_GT(oneLine.width, 80);
    ASSERT_GT(oneLine.height, 0);

    ASSERT_TRUE(Build(std::string("<TEXT value=\"") + kLongText + "\" multiline=\"true\"/>"));
    // multiline alone, with no width to break at, leaves the size of the one-line text.
    EXPECT_EQ(oneLine, Last<GUI::LightWidgets::CTextLightWidget>()->GetGraphics().GetSize());

    ASSERT_TRUE(Build(std::string("<TEXT value=\"") + kLongText +
                      "\" multiline=\"true\" word_break=\"true\" width=\"80\"/>"));
    const C2DSize broken = Last<GUI::LightWidgets::CTextLightWidget>()->GetGraphics().GetSize();
    EXPECT_EQ(80, broken.width);
    // At least two lines, and a whole number of them: with 15-pixel lines, 30 or 45 pass but 40
    // fails.
    EXPECT_GE(broken.height, 2 * oneLine.height);
    EXPECT_EQ(0, broken.height % oneLine.height);
}

TEST_F(CSkinUITextElementsTest, TextFieldEditsItsStringAndFollowsItsGestures)
{
    ASSERT_TRUE(Build(R"(<TEXT_FIELD string_id="name"/>)", {}, kStringModel));
    auto* field = Last<Widgets::CGUIStringEditableViewer>();
    ASSERT_NE(field, nullptr);
    // Unlike a TEXT, the field must take the pointer so that it can be edited.
    EXPECT_TRUE(field->IsMouseSensitive());
    EXPECT_STREQ("from the model", field->GetStringControl().GetValue());
    // The skin UI reports the field's edit as the user's gesture.
    field->GetStringControl().BeginCapture();
    EXPECT_TRUE(data.IsCaptured());
    field->GetStringControl().SetValue("typed");
    field->GetStringControl().EndCapture();
    EXPECT_FALSE(data.IsCaptured());
    // The edit must have reached the model's TString object, not only the control's copy of the
    // text.
    auto* string = GetTypedObject<Zindel::SkinEngine::TString>(Model().GetObjectsDictionary(), "name", false);
    ASSERT_NE(string, nullptr);
    EXPECT_STREQ("typed", string->GetValue());
}

TEST_F(CSkinUITextElementsTest, EditBoxesTakeTheirSettingsAndSize)
{
    // The defaults are read from a fresh CTextEditBoxBase, so these cases follow whatever that
    // class starts with instead of repeating its colours.
    const CColor defaultBackground = []
    {
        DataModel::CCaptureText text("");
        return GUI::Widgets::CTextEditBoxBase(text).GetBackgroundColor();
    }();
    const CColor defaultEditing = []
    {
        DataModel::CCaptureText text("");
        return GUI::Widgets::CTextEditBoxBase(text).GetEditBackgroundColor();
    }();
    const struct
    {
        const char* attributes;
        CColor background;
        CColor editing;
        bool bordered;
        bool changeOnType;
        C2DSize size;
    } cases[] = {
        {"", defaultBackground, defaultEditing, true, false, C2DSize(100, 20)},
        {R"(background_color="#102030")", CColor(16, 32, 48), CColor(16, 32, 48), true, false,
         C2DSize(100, 20)},
        {R"(background_color="#102030" background_edit_color="#FF0000")", CColor(16, 32, 48),
         CColor(255, 0, 0), true, false, C2DSize(100, 20)},
        {R"(background_edit_color="#FF0000")", defaultBackground, CColor(255, 0, 0), true, false,
         C2DSize(100, 20)},
        {R"(show_edges="false" change_on_type="true" width="60" height="30")", defaultBackground,
         defaultEditing, false, true, C2DSize(60, 30)},
        {R"(show_edges="no" change_on_type="True")", defaultBackground, defaultEditing, true, false,
         C2DSize(100, 20)},
    };
    // The same cases run for the string box and the parameter box, which share CTextEditBoxBase.
    for (const char* element : {"TEXT_EDIT_BOX string_id=\"name\"", "PARAM_TEXT_EDIT_BOX param_id=\"gain\""})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(element) + " " + c.attributes);
            // The COLUMN gives a text colour to its children, so the box's colour shows whether it
            // inherits one.
            ASSERT_TRUE(Build(std::string("<COLUMN text_color=\"#00FF00\"><") + element + " " + c.attributes +
                                  "/></COLUMN>",
                              {}, kStringModel));
            // The native boxes are found with LastChild, not with Last as the light widgets are.
            auto* box = LastChild<GUI::Widgets::CTextEditBoxBase>();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(c.background, box->GetBackgroundColor());
            EXPECT_EQ(c.editing, box->GetEditBackgroundColor());
            EXPECT_EQ(c.bordered, box->IsBordered());
            EXPECT_EQ(c.changeOnType, box->IsChangeOnType());
            // The inherited text colour, not the skin's.
            EXPECT_EQ(CColor(0, 255, 0), box->GetTextColor());
            EXPECT_EQ(c.size, box->GetSize());
        }
    }
}

TEST_F(CSkinUITextElementsTest, EditBoxesWriteTheirObjects)
{
    ASSERT_TRUE(
        Build(R"(<TEXT_EDIT_BOX string_id="name"/><PARAM_TEXT_EDIT_BOX param_id="gain" value_format=".2"/>)",
              {}, kStringModel));
    auto* stringBox = LastChild<Widgets::CGUISysStringEditBox>();
    auto* paramBox = LastChild<Widgets::CGUISysParamTextEditBox>();
    ASSERT_NE(stringBox, nullptr);
    ASSERT_NE(paramBox, nullptr);
    EXPECT_STREQ("from the model", stringBox->GetControl().GetValue());
    // The value is set after Build, so the box's text must follow the parameter's later changes.
    Writable("gain")->SetValue(2.5f);
    // The parameter has no unit: its text is the formatted value.
    EXPECT_EQ(0u, std::string(paramBox->GetControl().GetValue()).find("2.50"));
}

TEST_F(CSkinUITextElementsTest, ImageSizeFollowsItsPictureOrTheLayout)
{
    // A 30 x 20 picture, so that the size of each case shows whether it came from the picture or
    // from the attributes.
    WritePng("picture.png", C2DSize(30, 20));
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before any Build reads it.
        std::ofstream(folder.Join("not-a-png.png")) << "plain text";
    }
    const struct
    {
        const char* attributes;
        C2DSize size;
    } cases[] = {
        {R"(image="picture.png")", C2DSize(30, 20)},
        {R"(image="picture.png" stretch="true")", C2DSize(30, 20)},
        {R"(image="picture.png" width="50")", C2DSize(50, 20)},
        {R"(image="missing.png")", C2DSize(0, 0)},
        {R"(image="not-a-png.png" width="8" height="9")", C2DSize(8, 9)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        ASSERT_TRUE(Build(std::string("<IMAGE ") + c.attributes + "/>"));
        auto* image = Last<GUI::LightWidgets::CBitmapLightWidget>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(c.size, image->GetGraphics().GetSize());
        // Like a TEXT, an IMAGE lets the pointer through.
        EXPECT_FALSE(image->IsMouseSensitive());
    }
}

TEST_F(CSkinUITextElementsTest, GroupBoxPutsEachImageInItsPart)
{
    // A 10 x 10 picture makes each corner and edge part 10 pixels thick; the probes lie 5 pixels
    // inside the box's sides.
    WritePng("square.png", C2DSize(10, 10));
    // Probes in the corners, edges and centre of a 100 x 60 box with 10-pixel parts.
    const C2DPoint topLeft(5, 5), top(50, 5), topRight(95, 5), left(5, 30), center(50, 30), right(95, 30),
        bottomLeft(5, 55), bottom(50, 55), bottomRight(95, 55);
    const std::vector<C2DPoint> probes = {topLeft, top,        topRight, left,       center,
                                          right,   bottomLeft, bottom,   bottomRight};
    const struct
    {
        const char* attribute;
        std::vector<C2DPoint> hits; // an edge alone runs the whole side; a centre alone covers the box
    } cases[] = {
        {"image_top_left", {topLeft}},
        {"image_top", {topLeft, top, topRight}},
        {"image_top_right", {topRight}},
        {"image_left", {topLeft, left, bottomLeft}},
        {"image_center", probes},
        {"image_right", {topRight, right, bottomRight}},
        {"image_bottom_left", {bottomLeft}},
        {"image_bottom", {bottomLeft, bottom, bottomRight}},
        {"image_bottom_right", {bottomRight}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        // Each case sets a single part, so only that part's probes may hit.
        ASSERT_TRUE(Build(std::string("<IMAGE_GROUP_BOX width=\"100\" height=\"60\" ") + c.attribute +
                          "=\"square.png\"/>"));
        auto* box = Last<Widgets::CGUIImageGroupBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(C2DSize(100, 60), box->GetGraphics().GetSize());
        for (const C2DPoint& probe : probes)
        {
            // A probe must hit exactly when its part was given an image, and miss everywhere else.
            const bool expected = std::find(c.hits.begin(), c.hits.end(), probe) != c.hits.end();
            // The coordinates are printed so that a failure names the probe.
            EXPECT_EQ(expected, box->GetGraphics().HitTest(probe)) << probe.x << ", " << probe.y;
        }
    }
}

TEST_F(CSkinUITextElementsTest, GroupBoxWithOnlyAWidthKeepsItsGraphicsSizeAndHoldsItsChildren)
{
    // A box with only a width and a TEXT child, a box of size 0 and a box of negative width; Build
    // must accept all three.
    ASSERT_TRUE(Build(R"(<IMAGE_GROUP_BOX width="80"><TEXT value="inside"/></IMAGE_GROUP_BOX>)"
                      R"(<IMAGE_GROUP_BOX width="0" height="0"/><IMAGE_GROUP_BOX width="-5"/>)"));
    std::vector<Widgets::CGUIImageGroupBox*> boxes;
    GUI::ILightWidget* text = nullptr;
    for (GUI::ILightWidget* widget : data.widgets)
    {
        if (auto* box = dynamic_cast<Widgets::CGUIImageGroupBox*>(widget))
        {
            boxes.push_back(box);
        }
        else if (dynamic_cast<GUI::LightWidgets::CTextLightWidget*>(widget) != nullptr)
        {
            text = widget;
        }
    }
    // The negative width must still make a box, so all three are counted.
    ASSERT_EQ(3u, boxes.size());
    ASSERT_NE(text, nullptr);
    // The TEXT built inside the first box must have that box as its parent.
    EXPECT_EQ(boxes[0], text->GetParent());
    EXPECT_FALSE(boxes[0]->IsMouseSensitive());
    // The frame of a box of size 0 draws nothing and hits nothing.
    EXPECT_EQ(C2DSize(0, 0), boxes[1]->GetGraphics().GetSize());
    EXPECT_FALSE(boxes[1]->GetGraphics().HitTest(C2DPoint(0, 0)));
}

TEST_F(CSkinUITextElementsTest, TooltipsShowTheirTextOrTheModelString)
{
    // The second tooltip has both text and string_id, to show that the model string wins, and asks
    // for the balloon style.
    ASSERT_TRUE(Build(
        R"(<COLUMN><TOOLTIP text="plain"/><TOOLTIP text="ignored" string_id="name" tip_style="balloon"/>)"
        R"(</COLUMN>)",
        {}, kStringModel));
    auto* plain = LastChild<GUI::Widgets::CTooltip>();
    auto* string = LastChild<Widgets::CGUISysStringTooltip>();
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(string, nullptr);
    EXPECT_STREQ("plain", plain->GetText());
    // Without tip_style a tooltip is not a balloon.
    EXPECT_FALSE(plain->IsBalloon());
    EXPECT_STREQ("from the model", string->GetViewer().GetValue());
    EXPECT_TRUE(string->IsBalloon());
}

TEST_F(CSkinUITextElementsTest, ParamTooltipAnswersTheParameterTextWhenAsked)
{
    // The second tooltip's format is invalid: Build must still succeed and only log a warning.
    ASSERT_TRUE(Build(R"(<PARAM_TOOLTIP param_id="gain" value_format=".1"/>)"
                      R"(<PARAM_TOOLTIP param_id="gain" value_format="bad"/>)"));
    auto* tooltip = LastChild<Widgets::CGUISysParamTooltip>();
    ASSERT_NE(tooltip, nullptr);
    // Exactly one warning about the format is expected, from the tooltip with "bad", and it must
    // have the warning level.
    int warnings = 0;
    for (const auto& [type, text] : Messages())
    {
        if (text.find("Invalid value format") != std::string::npos)
        {
            EXPECT_EQ(Core::IMessageLog::kWarning, type);
            ++warnings;
        }
    }
    EXPECT_EQ(1, warnings);
    // LastChild would give the tooltip with the bad format, so the first tooltip in the children,
    // the one with ".1", is looked up instead.
    Widgets::CGUISysParamTooltip* first = nullptr;
    for (GUI::IChildCreate* child : data.children)
    {
        if (first == nullptr)
        {
            first = dynamic_cast<Widgets::CGUISysParamTooltip*>(child);
        }
    }
    ASSERT_NE(first, nullptr);
    Writable("gain")->SetValue(3.25f);
    // The text is made when asked, from the parameter's value at that moment.
    EXPECT_EQ(0u, std::string(first->GetViewer().GetValue()).find("3.2"));
    Writable("gain")->SetValue(-7.0f);
    // Reading the text again after the change must give the new value, not the one seen before.
    EXPECT_EQ(0u, std::string(first->GetViewer().GetValue()).find("-7"));
}

// The skin's parameter is connected after the element's value format was read: the format must still
// shape a "{value}" in the content, while the default content shows the description's own text.
TEST_F(CSkinUITextElementsTest, ValueFormatsFromTheSkinShapeOnlyTheValuePlaceholder)
{
    // Each case pairs an element name with a lambda that reads its text; the lambda looks the
    // element up when it is called, so it sees the element from the latest Build.
    struct SCase
    {
        const char* element;
        std::function<const char*()> text;
    };
    const SCase cases[] = {
        {"PARAM_TOOLTIP",
         [this] { return LastChild<Widgets::CGUISysParamTooltip>()->GetViewer().GetValue(); }},
        {"PARAM_TEXT_EDIT_BOX",
         [this] { return LastChild<Widgets::CGUISysParamTextEditBox>()->GetControl().GetValue(); }},
        {"PARAM_TEXT", [this] { return Last<Widgets::CGUIParamTextWidget>()->GetTextViewer().GetValue(); }},
        {"PARAM_TEXT_CONTROL",
         [this] { return Last<Widgets::CGUIParamTextControl>()->GetTextViewer().GetValue(); }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(Build(std::string("<") + c.element + R"( param_id="gain" value_format=".1"/>)"));
        Writable("gain")->SetValue(3.25f);
        // The default content shows the description's own text: 3.25 stays "3.25 " and is not cut
        // to one decimal by ".1", and -7 reads "-7.00 ".
        EXPECT_STREQ("3.25 ", c.text());
        Writable("gain")->SetValue(-7.0f);
        EXPECT_STREQ("-7.00 ", c.text());

        ASSERT_TRUE(Build(std::string("<") + c.element +
                          R"( param_id="gain" value_format=".3" content="{text_value}|{value}"/>)"));
        Writable("gain")->SetValue(3.25f);
        // The same 3.25 appears twice: unformatted before the bar and with three decimals after
        // it.
        EXPECT_STREQ("3.25|3.250", c.text());
    }
}

} // namespace
} // namespace ZindelTesting
