// Tests of the text light widget: its start in the system's text colours and how its text reaches the host.
#include "gui/CTextLightWidget.h"
#include "gui/GUIUtils.h"

#include "support/DrawerTestSupport.h"
#include "support/FakeLightHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::GUI::LightWidgets::CTextLightWidget;
namespace GUIUtils = Zindel::GUI::GUIUtils;
using ZindelTesting::CDrawingTarget;
using ZindelTesting::CFakeInputManager;
using ZindelTesting::CFakeLightHost;
using ZindelTesting::Fields;
using ZindelTesting::TRectangleFields;

namespace
{

// The 32-bit pixel of an opaque packed 0x00BBGGRR colour.
uint32_t OpaquePixel(unsigned int packed)
{
    // Moves red from the low byte to bits 16 to 23 and blue back the other way, keeps green in
    // place and sets the alpha byte. For example, 0x00332211 becomes 0xFF112233.
    return 0xFF000000u | (packed & 0xFFu) << 16 | (packed & 0xFF00u) | (packed >> 16 & 0xFFu);
}

TEST(TextLightWidget, StartsEmptyInTheSystemTextColours)
{
    for (const bool transparent : {false, true})
    {
        SCOPED_TRACE(transparent);
        CTextLightWidget widget(transparent);
        EXPECT_STREQ(widget.GetText().GetValue(), "");
        EXPECT_EQ(widget.GetGraphics().IsTransparent(), transparent);
        EXPECT_EQ(widget.GetGraphics().GetTextColor(), GUIUtils::GetSystemColor(0));

        // Autosize is turned off so the widget keeps the 6 by 4 size of the target. Corner pixel
        // (5, 3) then shows the background: 0 for a transparent widget, else the opaque form of
        // GetSystemColor(2).
        widget.GetGraphics().SetAutoSize(false);
        widget.SetSize(C2DSize(6, 4));
        CDrawingTarget target(C2DSize(6, 4));
        widget.GetGraphics().Draw(target.Surface(), nullptr);
        EXPECT_EQ(target.Pixel(5, 3), transparent ? 0u : OpaquePixel(GUIUtils::GetSystemColor(2)));
    }
}

TEST(TextLightWidget, ANewTextResizesTheWidgetAndRepaintsItInTheHost)
{
    CFakeLightHost host;
    CFakeInputManager manager;
    CTextLightWidget widget(false);
    widget.SetHost(&host, &manager);
    // The size without text is recorded and the earlier damage cleared, so only the rectangles
    // caused by the new text are checked.
    const C2DSize empty = widget.GetSize();
    host.invalidated.clear();

    widget.GetText().SetValue("Gain");
    const C2DSize size = widget.GetSize();
    EXPECT_GT(size.width, empty.width);
    // The new extent is repainted, not only the old one.
    std::vector<TRectangleFields> damage;
    // Each rectangle is turned into its fields so gmock's Contains can match the full new extent
    // {0, 0, width, height}.
    for (const C2DRectangle& r : host.invalidated)
    {
        damage.push_back(Fields(r));
    }
    EXPECT_THAT(damage, testing::Contains(TRectangleFields{0, 0, size.width, size.height}));
}

} // namespace
