// The placement of widget elements' widgets: light or inside a native host, the attributes every widget
// element accepts on either kind, mouse sensitivity, and the common properties with their refusals.
#include "SkinUIFactoryFixture.h"

#include "core/attributes/CNamedAttributes.h"
#include "datamodel/params/CCaptureParam.h"
#include "graphics/CColorDrawer.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CLightWidgetAdapter.h"
#include "gui/CResourcesManager.h"
#include "gui/ICursor.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/TypedObjects.h"

#include "skin/ui/SkinBuildSteps.h"
#include "support/AttributesOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
using GUI::LightWidgets::CGraphicsLightWidget;
using SkinEngine::CWidgetPair;
using TValues = TAttributeValues;

// Makes a fresh graphics light widget drawn by a colour drawer, used for the container and for
// every widget the tests place.
CGraphicsLightWidget* NewAttributedLightWidget()
{
    return new CGraphicsLightWidget(new Graphics::CColorDrawer(Graphics::CColor(9, 8, 7), true), 1);
}

// A base context as a skin's root gives it: a light container in a root cell.
class CSkinUICommonAttributesTest : public CSkinUIFactoryTest
{
protected:
    // The container and root cell are handed to the skin data, and the base state starts in light
    // mode with that container.
    CSkinUICommonAttributesTest()
    {
        container = NewAttributedLightWidget();
        data.AddLightWidget(container);
        data.AddLayoutCell(root);
        SetContext(true, true);
    }
    // Disconnects the model's published objects before the fixture's members and base parts are
    // destroyed.
    ~CSkinUICommonAttributesTest() override { Model().DisconnectAll(); }

    // Rebuilds the handler's base state: layout goes under root and native widgets under the
    // window. Light widgets go under the container only when withContainer is set, and lightMode
    // sets the skin's light mode.
    void SetContext(bool withContainer, bool lightMode)
    {
        SkinEngine::CSkinUIElementsHandler::CHandlerState state;
        state.layoutParent = root;
        state.widgetParent = &window;
        state.lightWidgetParent = withContainer ? container : nullptr;
        state.lightMode = lightMode;
        Handler().SetBaseState(state);
    }
    bool Exists(const char* name) { return Model().GetObjectsDictionary().GetObject(name) != nullptr; }
    // Takes a name in the dictionary ahead of time, so a widget that publishes the same name is
    // refused.
    void Occupy(const char* name) { Model().AddParam(name, new DataModel::Objects::CCaptureParam(), 1, 1); }
    // A host made as the native path makes it, owned by the skin data.
    GUI::CLightWidgetAdapter& NewHost()
    {
        auto* host = new GUI::CLightWidgetAdapter(NewAttributedLightWidget(), 1);
        data.AddChildObject(host);
        return *host;
    }
    // A light widget already placed in the container, so attributes can be applied to it directly.
    CGraphicsLightWidget& NewChild()
    {
        CGraphicsLightWidget* widget = NewAttributedLightWidget();
        container->AddChild(*widget, true);
        return *widget;
    }
    // Adds the widget through the handler with a fixed 20 by 10 cell and the given mouse default.
    // The widget then stays the handler's widget parent until EndWidget, so each Add is matched by
    // one.
    bool Add(CGraphicsLightWidget* widget, const TValues& values, bool mouseSensitive = false)
    {
        return AddWidget(Handler(), widget, Attributes(values),
                         mouseSensitive ? SkinEngine::EMouseDefault::kSensitive
                                        : SkinEngine::EMouseDefault::kInsensitive,
                         SkinEngine::SCellSize::Fixed(Core::C2DSize(20, 10)));
    }

    // The vertical group the base state uses as its layout parent.
    Layout::CGroupLayoutCell* root = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kLayoutVertical);
    CGraphicsLightWidget* container = nullptr;
};

TEST_F(CSkinUICommonAttributesTest, AWidgetStaysLightOnlyInALightContainerOfALightSkin)
{
    const struct
    {
        bool container;
        bool lightMode;
        const char* systemWidget;
        bool light;
    } cases[] = {
        {true, true, nullptr, true}, {true, true, "true", false},   {true, true, "True", true},
        {true, true, "yes", true},   {true, false, nullptr, false}, {false, true, nullptr, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.systemWidget != nullptr ? c.systemWidget : "<none>") +
                     (c.container ? " container" : " no container") + (c.lightMode ? " light" : " native"));
        // The widget stays light only with a container, in light mode, and when system_widget is
        // not exactly "true"; "True" and "yes" do not count.
        SetContext(c.container, c.lightMode);
        // The native path queues its host to be opened in the parent, so the open list grows by
        // one there and stays the same on the light path.
        const int queued = Handler().GetOpenListSize();
        CGraphicsLightWidget* widget = NewAttributedLightWidget();
        TValues values;
        if (c.systemWidget != nullptr)
        {
            values.emplace_back("system_widget", c.systemWidget);
        }
        EXPECT_TRUE(Add(widget, values));
        const CWidgetPair pushed = Handler().GetWidgetParent();
        EXPECT_EQ(widget, pushed.lightWidget);
        // On the light path no native widget is made, and the widget becomes a child of the
        // container.
        if (c.light)
        {
            EXPECT_EQ(nullptr, pushed.widget);
            EXPECT_EQ(container, widget->GetParent());
            EXPECT_EQ(queued, Handler().GetOpenListSize());
        }
        else
        {
            // The host shows the widget as its root and waits for the build to be opened in the parent.
            auto* host = dynamic_cast<GUI::CLightWidgetAdapter*>(pushed.widget);
            ASSERT_NE(nullptr, host);
            EXPECT_EQ(widget, host->GetLightWidget());
            EXPECT_EQ(host, widget->GetHostWidget());
            EXPECT_EQ(queued + 1, Handler().GetOpenListSize());
        }
        // The widget's cell is the layout parent of its content.
        EXPECT_NE(root, Handler().GetLayoutParent());
        EndWidget(Handler());
        EXPECT_EQ(root, Handler().GetLayoutParent());
    }
}

TEST_F(CSkinUICommonAttributesTest, OpacityIsANumberOrAPercentageClampedToOne)
{
    const struct
    {
        const char* text;
        float opacity;
    } cases[] = {
        {"50%", 0.5f},
        {"150%", 1.0f},
        {"-2", 0.0f},
        {"0.3", 0.3f},
        {"", 0.7f},
        {"abc", 1.0f},
        {"ab%", 1.0f},
        {"nan", 1.0f},
        {"%", 1.0f},
        // A "%" that does not end the text makes no percentage: the 12 is read alone and clamped.
        {"12%5", 1.0f},
    };
    // Percentages are divided by 100, and every result is clamped to 0 to 1: "150%" gives 1 and
    // "-2" gives 0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto attributes = Attributes({{"opacity", c.text}});
        CGraphicsLightWidget& light = NewChild();
        // The preset of 0.7 shows which texts leave opacity alone: only the empty one, since
        // unparsable texts give 1.
        light.SetOpacity(0.7f);
        EXPECT_TRUE(ApplyLightWidgetAttributes(Handler(), light, attributes));
        EXPECT_FLOAT_EQ(c.opacity, light.GetOpacity());
        // The same text applied through a native host must give the same opacity as on the light
        // widget.
        GUI::CLightWidgetAdapter& host = NewHost();
        host.SetOpacity(0.7f);
        EXPECT_TRUE(ApplyWidgetAttributes(Handler(), host, attributes));
        EXPECT_FLOAT_EQ(c.opacity, host.GetOpacity());
    }
}

TEST_F(CSkinUICommonAttributesTest, OnlyExactlyFalseTurnsAYesNoAttributeOff)
{
    using TGet = std::function<bool(GUI::IWidgetBase&)>;
    const TGet shown = [](GUI::IWidgetBase& w) { return w.IsVisible(); };
    const TGet autoFocus = [](GUI::IWidgetBase& w) { return w.IsAutoFocus(); };
    const TGet enabled = [](GUI::IWidgetBase& w) { return w.IsEnabled(); };
    using TSet = std::function<void(GUI::IWidgetBase&, bool)>;
    const TSet show = [](GUI::IWidgetBase& w, bool on) { w.Show(on); };
    const TSet setAutoFocus = [](GUI::IWidgetBase& w, bool on) { w.SetAutoFocus(on); };
    const TSet enable = [](GUI::IWidgetBase& w, bool on) { w.SetEnabled(on); };
    const struct
    {
        const char* name;
        const char* value;
        bool before;
        bool after;
        // References to the lambdas above, which outlive the loop.
        const TSet& set;
        const TGet& get;
    } cases[] = {
        {"visible", "false", true, false, show, shown},
        {"visible", "no", false, true, show, shown},
        {"visible", "False", false, true, show, shown},
        {nullptr, nullptr, false, false, show, shown},
        {"auto_focus", "false", true, false, setAutoFocus, autoFocus},
        {"auto_focus", "", false, true, setAutoFocus, autoFocus},
        {nullptr, nullptr, true, true, setAutoFocus, autoFocus},
        {"enabled", "false", true, false, enable, enabled},
        {"enabled", "0", false, true, enable, enabled},
        // The enabled state is always set: without the attribute a widget is enabled.
        {nullptr, nullptr, false, true, enable, enabled},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name != nullptr ? c.name : "<none>") + " " + (c.value ? c.value : ""));
        const auto attributes = c.name != nullptr ? Attributes({{c.name, c.value}}) : Attributes({});
        CGraphicsLightWidget& light = NewChild();
        // Each case starts from its before value, so any change the attributes make can be seen.
        c.set(light, c.before);
        // Only the exact text "false" turns an attribute off, while "no", "False", "0" and an
        // empty text turn it on. Without the attribute, visible and auto focus keep their state.
        EXPECT_TRUE(ApplyLightWidgetAttributes(Handler(), light, attributes));
        EXPECT_EQ(c.after, c.get(light));
        GUI::CLightWidgetAdapter& host = NewHost();
        c.set(host, c.before);
        EXPECT_TRUE(ApplyWidgetAttributes(Handler(), host, attributes));
        EXPECT_EQ(c.after, c.get(host));
    }
}

TEST_F(CSkinUICommonAttributesTest, AnyNoToAntiFlickerOrBufferedDrawsAHostStraightOntoTheWindow)
{
    const struct
    {
        TValues values;
        int mode;
    } cases[] = {
        {{}, 2},
        {{{"offscreen_type", "card"}}, 1},
        {{{"offscreen_type", "none"}}, 0},
        {{{"offscreen_type", "Card"}}, 2},
        {{{"offscreen_type", "card"}, {"anti_flicker", "false"}}, 0},
        {{{"offscreen_type", "card"}, {"anti_flicker", "true"}}, 1},
        {{{"buffered", "true"}}, 2},
        {{{"buffered", "no"}}, 0},
        {{{"anti_flicker", "true"}, {"buffered", ""}}, 0},
    };
    // offscreen_type is case sensitive: "card" gives 1, "none" gives 0, and anything else or
    // nothing gives 2. In these cases an anti_flicker or buffered other than "true", the empty
    // text included, gives 0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.values.size()) + " attributes, mode " +
                     std::to_string(c.mode));
        GUI::CLightWidgetAdapter& host = NewHost();
        // Preset to a mode other than the expected one (0 when 1 is expected, 1 otherwise), so
        // each result must be set by the attributes.
        host.SetOffscreenMode(c.mode == 1 ? 0 : 1);
        EXPECT_TRUE(ApplyWidgetAttributes(Handler(), host, Attributes(c.values)));
        EXPECT_EQ(c.mode, host.GetOffscreenMode());
    }
}

TEST_F(CSkinUICommonAttributesTest, OnlyAHighSkinRefreshPriorityRaisesTheHosts)
{
    for (const int priority : {0, 1, 2})
    {
        SCOPED_TRACE(priority);
        // Only priority 2 raises a host; 0 and 1 leave it normal.
        data.SetRefreshPriority(priority);
        GUI::CLightWidgetAdapter& host = NewHost();
        EXPECT_TRUE(ApplyWidgetAttributes(Handler(), host, Attributes({})));
        EXPECT_EQ(priority == 2, host.IsHighRefreshPriority());
    }
}

TEST_F(CSkinUICommonAttributesTest, APresentBufferedDecidesWhetherALightWidgetIsCached)
{
    const struct
    {
        TValues values;
        bool cached;
    } cases[] = {
        {{}, false},
        {{{"buffered", "true"}}, true},
        {{{"anti_flicker", "true"}}, true},
        {{{"buffered", "false"}, {"anti_flicker", "true"}}, false},
        {{{"buffered", "true"}, {"anti_flicker", "false"}}, true},
        {{{"buffered", "yes"}}, false},
        {{{"offscreen_type", "none"}}, false},
    };
    // When buffered is present it alone decides, and only "true" caches. Without it, anti_flicker
    // "true" caches. offscreen_type plays no part.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.values.size()) + " attributes");
        CGraphicsLightWidget& light = NewChild();
        EXPECT_TRUE(ApplyLightWidgetAttributes(Handler(), light, Attributes(c.values)));
        EXPECT_EQ(c.cached, light.IsCached());
    }
}

TEST_F(CSkinUICommonAttributesTest, ACursorIsSetOnTheWidgetOrThroughTheHostOnItsRoot)
{
    // A system cursor made only to compare native handles; the unique_ptr releases it at the end.
    const std::unique_ptr<GUI::ICursor> hand(GUI::CResourcesManager::CreateSystemCursor(1));
    const auto attributes = Attributes({{"cursor", "system::hand"}});
    CGraphicsLightWidget& light = NewChild();
    EXPECT_TRUE(ApplyLightWidgetAttributes(Handler(), light, attributes));
    ASSERT_NE(nullptr, light.GetCursor());
    EXPECT_EQ(hand->GetNativeCursor(), light.GetCursor()->GetNativeCursor());
    GUI::CLightWidgetAdapter& host = NewHost();
    // On the host, the cursor lands on its light widget.
    EXPECT_TRUE(ApplyWidgetAttributes(Handler(), host, attributes));
    ASSERT_NE(nullptr, host.GetLightWidget()->GetCursor());
    EXPECT_EQ(hand->GetNativeCursor(), host.GetLightWidget()->GetCursor()->GetNativeCursor());
    // Without the attribute the widget keeps the cursor it has.
    CGraphicsLightWidget& other = NewChild();
    const GUI::ICursor* before = other.GetCursor();
    EXPECT_TRUE(ApplyLightWidgetAttributes(Handler(), other, Attributes({})));
    EXPECT_EQ(before, other.GetCursor());
}

TEST_F(CSkinUICommonAttributesTest, MouseSensitivityYieldsToTheDefaultsOppositeWordOnly)
{
    const struct
    {
        bool byDefault;
        const char* value;
        bool systemWidget;
        bool sensitive;
    } cases[] = {
        {true, nullptr, false, true},
        {true, "false", false, false},
        {true, "False", false, true},
        {true, "no", false, true},
        {false, nullptr, false, false},
        {false, "true", false, true},
        {false, "yes", false, false},
        {false, "TRUE", false, false},
        // On the native path the light widget itself takes it, not its host.
        {true, "false", true, false},
        {false, "true", true, true},
    };
    // A sensitive default yields only to exactly "false", and an insensitive default yields only
    // to exactly "true"; other texts keep the default.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.value != nullptr ? c.value : "<none>") + (c.byDefault ? " on" : " off") +
                     (c.systemWidget ? " native" : " light"));
        TValues values;
        if (c.value != nullptr)
        {
            values.emplace_back("mouse_sensitive", c.value);
        }
        if (c.systemWidget)
        {
            values.emplace_back("system_widget", "true");
        }
        CGraphicsLightWidget* widget = NewAttributedLightWidget();
        // Preset to the opposite of the expected result, so the add must set it.
        widget->SetMouseSensitive(!c.sensitive);
        EXPECT_TRUE(Add(widget, values, c.byDefault));
        EXPECT_EQ(c.sensitive, widget->IsMouseSensitive());
        EndWidget(Handler());
    }
}

TEST_F(CSkinUICommonAttributesTest, CommonPropertiesAreNamedByTheIdAndDescribeTheAppliedState)
{
    // n.opacity is referenced too, so its later absence shows that a widget without an id
    // publishes nothing.
    Reference({"w.mouse_over", "w.focus", "w.opacity", "w.enabled", "n.opacity"});
    CGraphicsLightWidget* widget = NewAttributedLightWidget();
    // The id w names the rows, and the opacity of 40% becomes the published default of 0.4.
    EXPECT_TRUE(Add(widget, {{"id", "w"}, {"opacity", "40%"}, {"enabled", "false"}}));
    for (const char* name : {"w.mouse_over", "w.focus", "w.opacity", "w.enabled"})
    {
        EXPECT_TRUE(Exists(name)) << name;
    }
    auto* opacity =
        SkinEngine::GetTypedObject<SkinEngine::TParam>(Model().GetObjectsDictionary(), "w.opacity", false);
    ASSERT_NE(nullptr, opacity);
    EXPECT_FLOAT_EQ(0.4f, opacity->GetInfo().GetDefault());
    // Writing the published opacity sets the widget's own opacity.
    opacity->SetValue(0.9f);
    EXPECT_FLOAT_EQ(0.9f, widget->GetOpacity());
    EndWidget(Handler());
    // Without an id nothing is published, even under a referenced name.
    EXPECT_TRUE(Add(NewAttributedLightWidget(), {{"opacity", "0.5"}}));
    EXPECT_FALSE(Exists("n.opacity"));
    EndWidget(Handler());
}

TEST_F(CSkinUICommonAttributesTest, ARefusedPropertyStopsTheLaterOnesAndFailsTheElementThatStaysInTheTree)
{
    const struct
    {
        const char* taken;
        bool systemWidget;
        std::vector<const char*> published;
        std::vector<const char*> missing;
        bool result;
    } cases[] = {
        {"w.mouse_over", false, {}, {"w.focus", "w.opacity"}, false},
        {"w.focus", false, {"w.mouse_over"}, {"w.opacity"}, false},
        {"w.opacity", true, {"w.mouse_over", "w.focus"}, {}, false},
        // A refused enabled property changes nothing.
        {"w.enabled", true, {"w.mouse_over", "w.focus", "w.opacity"}, {}, true},
        {"w.enabled", false, {"w.mouse_over", "w.focus", "w.opacity"}, {}, true},
    };
    // Rows are published in the order mouse_over, focus, opacity, enabled. A taken name refuses
    // its row, skips the rows after it and fails the add. The exception is enabled, whose refusal
    // leaves the add successful.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.taken) + (c.systemWidget ? " native" : " light"));
        // Cleared and referenced again, so each case starts with only its occupied name taken.
        Model().Clear();
        Reference({"w.mouse_over", "w.focus", "w.opacity", "w.enabled"});
        Occupy(c.taken);
        CGraphicsLightWidget* widget = NewAttributedLightWidget();
        TValues values{{"id", "w"}, {"enabled", "false"}};
        if (c.systemWidget)
        {
            values.emplace_back("system_widget", "true");
        }
        EXPECT_EQ(c.result, Add(widget, values));
        for (const char* name : c.published)
        {
            EXPECT_TRUE(Exists(name)) << name;
        }
        for (const char* name : c.missing)
        {
            EXPECT_FALSE(Exists(name)) << name;
        }
        // Still placed, still usable, its attributes applied.
        EXPECT_EQ(widget, Handler().GetWidgetParent().lightWidget);
        // A host takes the enabled state itself.
        const CWidgetPair pair = Handler().GetWidgetParent();
        // enabled="false" is applied despite the refusal: on the host for the native path, and on
        // the widget itself otherwise.
        EXPECT_FALSE(c.systemWidget ? pair.widget->IsEnabled() : widget->IsEnabled());
        // On the native path the widget belongs to its host, not to the container.
        EXPECT_EQ(c.systemWidget ? nullptr : container, widget->GetParent());
        EndWidget(Handler());
    }
}

TEST_F(CSkinUICommonAttributesTest, ANativeRootTakesTheCommonAttributesOnTheWindow)
{
    // Pre-parsed and then parsed with the same text. With light_mode false, the root's opacity of
    // 50% is set on the window as 0.5.
    ASSERT_TRUE(PreParse("<SKIN light_mode=\"false\" opacity=\"50%\" width=\"10\" height=\"10\"/>"));
    ASSERT_TRUE(Parse("<SKIN light_mode=\"false\" opacity=\"50%\" width=\"10\" height=\"10\"/>"));
    ASSERT_TRUE(window.opacity.has_value());
    EXPECT_FLOAT_EQ(0.5f, *window.opacity);
}

} // namespace
} // namespace ZindelTesting
