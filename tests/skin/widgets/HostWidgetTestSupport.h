// Scaffolding of the native text box and tooltip tests: a host widget over a window's content area.
#pragma once

#include "gui/CCustomWidget.h"
#include "gui/osx/CWidget.h"
#include "support/ObjCMessages.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace SkinWidgetsTests
{

// The key code of Return, for typing it into a text box.
constexpr unsigned short kReturnKeyCode = 36;

// The text a native text box's field shows.
inline std::string FieldText(const Zindel::GUI::CWidget& box)
{
    return ZindelTesting::StringValue(static_cast<id>(box.GetSystemHandle()));
}

// A 200 x 100 host widget filling the content area of a window of that size; its view goes after each test.
class CHostWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.SetSize(Zindel::Core::C2DSize(200, 100));
        ASSERT_TRUE(host.CreateNativeViewInView(harness.ContentView()));
    }
    void TearDown() override { host.DestroySystemObject(); }

    ZindelTesting::CWindowHarness harness{NSSize{200, 100}};
    Zindel::GUI::CCustomWidget host;
};

} // namespace SkinWidgetsTests
