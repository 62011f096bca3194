// A window that hosts one settings pane as the dialog does, and ways to find and click its controls.
#pragma once

#include "core/containers/TStd2WaysIterator.h"
#include "graphics/CFont.h"
#include "gui/CCustomWidget.h"
#include "gui/CTextLightWidget.h"
#include "gui/osx/CScrollablePane.h"
#include "support/LiveObjects.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace PluginGUITests
{

// The texts of a light widget's children, in the order they were added.
inline std::vector<std::string> ChildTexts(Zindel::GUI::ILightWidget& canvas)
{
    std::vector<std::string> texts;
    std::unique_ptr<Zindel::Containers::TI2WaysIterator<Zindel::GUI::ILightWidget>> it(
        canvas.CreateChildrenIterator());
    for (it->First(); !it->IsDone(); it->Next())
    {
        if (auto* text = dynamic_cast<Zindel::GUI::LightWidgets::CTextLightWidget*>(it->GetCurrent()))
        {
            texts.emplace_back(text->GetText().GetValue());
        }
    }
    return texts;
}

inline Zindel::GUI::LightWidgets::CTextLightWidget* FindText(Zindel::GUI::ILightWidget& canvas,
                                                             const std::string& wanted)
{
    std::unique_ptr<Zindel::Containers::TI2WaysIterator<Zindel::GUI::ILightWidget>> it(
        canvas.CreateChildrenIterator());
    for (it->First(); !it->IsDone(); it->Next())
    {
        auto* text = dynamic_cast<Zindel::GUI::LightWidgets::CTextLightWidget*>(it->GetCurrent());
        if (text != nullptr && wanted == text->GetText().GetValue())
        {
            return text;
        }
    }
    return nullptr;
}

// The pane fills a parent widget of the dialog's pane size (665 x 510) at the top-left of the window's
// content area; the pane's content starts at its top-left, so a control's position in the content is
// its point in the window.
class CPaneWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default font and its caches are made once per process.
        Zindel::Graphics::CFont::GetDefaultFont();
        m_liveObjects = ZindelTesting::LiveObjectsBaseline();
        harness = std::make_unique<ZindelTesting::CWindowHarness>(NSSize{680, 540});
        parent = std::make_unique<Zindel::GUI::CCustomWidget>();
        parent->SetSize(Zindel::Core::C2DSize(665, 510));
        ASSERT_TRUE(parent->CreateNativeViewInView(harness->ContentView()));
    }

    // Sizes the pane as the dialog does and makes its view, which builds its content.
    static void Open(Zindel::GUI::Widgets::CScrollablePane& pane, Zindel::GUI::IWidget& parentWidget)
    {
        pane.SetSize(Zindel::Core::C2DSize(665, 510));
        ASSERT_TRUE(pane.CreateInWidget(parentWidget));
    }

    void TearDown() override
    {
        parent.reset();
        harness.reset();
        ZindelTesting::RunUntilIdle();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects) << "every view, cell value and text is released";
    }

    // One click in the middle of the control, never counted with the one before as a double click.
    void ClickOn(const Zindel::GUI::IWidget& control) const
    {
        const Zindel::Core::C2DPoint position = control.GetPosition();
        const Zindel::Core::C2DSize size = control.GetSize();
        const NSPoint point{position.x + size.width / 2.0, position.y + size.height / 2.0};
        harness->Press(point, ZindelTesting::CWindowHarness::EButton::Left, 0, 1);
        harness->Release(point, ZindelTesting::CWindowHarness::EButton::Left, 0, 1);
    }

    std::unique_ptr<ZindelTesting::CWindowHarness> harness;
    std::unique_ptr<Zindel::GUI::CCustomWidget> parent;

private:
    long m_liveObjects = 0;
};

} // namespace PluginGUITests
