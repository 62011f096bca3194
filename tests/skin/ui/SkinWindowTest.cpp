// Tests of the skin window: loading and closing a skin, its saved state, opacity, timers and bad input.
#include "SkinWindowFixture.h"

#include "core/runtime/InterfaceIds.h"
#include "core/serialization/CMemDataObject.h"
#include "core/timers/IRefreshTime.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Zindel::SkinEngine
{
namespace
{

using ZindelTesting::CSkinWindowTest;

// A model with one persistent real parameter "gain" over 0..1 that defaults to 0. Several tests
// set it, close or replace the window, and expect the next Open to bring the value back.
const char* const kPersistentGainModel =
    R"(<MODEL><PARAM id="gain" min="0" max="1" default="0" persistent="true"/></MODEL>)";

using SkinWindow = CSkinWindowTest;

// Before any Open the window is unloaded, has no native object, is fully opaque, has refresh
// priority 0, shows warnings and hides info.
TEST_F(SkinWindow, ConstructedStoppedEmptyAndOpaque)
{
    EXPECT_FALSE(window->IsLoaded());
    EXPECT_FALSE(window->HasSystemObject());
    EXPECT_EQ(window->GetOpacity(), 1.0f);
    EXPECT_EQ(window->GetSkinUI().GetRefreshPriority(), 0);
    EXPECT_TRUE(window->IsShowingWarnings());
    EXPECT_FALSE(window->IsShowingInfo());
}

TEST_F(SkinWindow, AnEmptySkinOpensAtTwentyByTwentyAndIsLoaded)
{
    // Connected before Open, so the single loaded-changed notification from Create is counted. It
    // disconnects when the test ends.
    ZindelTesting::CEventCount loaded(window->GetLoadedChangedEvent());
    ASSERT_TRUE(Open(WriteSkin("")));
    EXPECT_TRUE(window->IsLoaded());
    EXPECT_EQ(loaded.count, 1);
    // A SKIN with no width or height comes out at 20 by 20.
    EXPECT_EQ(window->GetSize(), Core::C2DSize(20, 20));
    // The log of a successful load is cleared, and no alert reported anything.
    EXPECT_EQ(window->GetLog().GetMessageCount(), 0);
    // SetUp reset the alert count, so zero here means this load raised none.
    EXPECT_EQ(ZindelAppKitShownAlertCount(), 0u);
}

TEST_F(SkinWindow, ReopeningRestoresTheValuesAndDrawsTheBackground)
{
    const std::string path =
        WriteSkin(kPersistentGainModel, R"(background_color="#FF0000" width="60" height="40")");
    ASSERT_TRUE(Open(path));
    // The cycle must run before a pixel is read, or nothing has been drawn yet.
    ASSERT_TRUE(harness->RunCycle());
    // The point 30, 20 is the centre of the 60 by 40 skin, so it shows the red background.
    EXPECT_EQ(harness->Pixel(NSPoint{30, 20}), 0xFFFF0000u);
    harness->DumpIfRequested("opened");
    ASSERT_NE(Param("gain"), nullptr);
    Param("gain")->SetValue(0.25f);
    EXPECT_FLOAT_EQ(Param("gain")->GetValue(), 0.25f);

    // Closing drops the model's objects, so Param answers null. The window keeps the persistent
    // value for the next Open.
    window->DestroySystemObject();
    EXPECT_FALSE(window->IsLoaded());
    EXPECT_EQ(Param("gain"), nullptr);

    ASSERT_TRUE(Open(path));
    ASSERT_NE(Param("gain"), nullptr);
    EXPECT_FLOAT_EQ(Param("gain")->GetValue(), 0.25f);
}

// Serialize writes version 2 and the values. A new window given that stream through DeSerialize
// before its first Open starts with 0.75.
TEST_F(SkinWindow, SerializedStateCarriesValuesIntoAnotherWindow)
{
    const std::string path = WriteSkin(kPersistentGainModel);
    ASSERT_TRUE(Open(path));
    Param("gain")->SetValue(0.75f);
    Serialization::CMemDataObject written;
    ASSERT_TRUE(window->Serialize(written));
    int version = 0;
    EXPECT_TRUE(written.ReadInt("version", version));
    EXPECT_EQ(version, 2);

    // Replacing the pointer destroys the old window. The new one knows nothing until DeSerialize.
    window = std::make_unique<CGUISkinWindow>();
    EXPECT_TRUE(window->DeSerialize(written));
    ASSERT_TRUE(Open(path));
    EXPECT_FLOAT_EQ(Param("gain")->GetValue(), 0.75f);
}

// Once closed, the window serializes the values it saved at closing: one parameter at 0.5.
TEST_F(SkinWindow, ANeverOpenedWindowSerializesItsLastSavedState)
{
    const std::string path = WriteSkin(kPersistentGainModel);
    ASSERT_TRUE(Open(path));
    Param("gain")->SetValue(0.5f);
    window->DestroySystemObject();

    Serialization::CMemDataObject first;
    ASSERT_TRUE(window->Serialize(first));
    // Reused for the second read, which must leave params empty. The test therefore passes only if
    // ReadObject replaces what the first read put there.
    CSkinModel::CState state;
    ASSERT_TRUE(first.ReadObject("state", state));
    ASSERT_EQ(state.params.size(), 1u);
    EXPECT_FLOAT_EQ(state.params[0].GetValue(), 0.5f);

    // A fresh window writes an empty state under version 2.
    window = std::make_unique<CGUISkinWindow>();
    Serialization::CMemDataObject empty;
    ASSERT_TRUE(window->Serialize(empty));
    int version = 0;
    EXPECT_TRUE(empty.ReadInt("version", version));
    EXPECT_EQ(version, 2);
    ASSERT_TRUE(empty.ReadObject("state", state));
    EXPECT_TRUE(state.params.empty());
}

// A stream without "version" makes DeSerialize answer false and puts the loaded gain back to its
// default of 0.
TEST_F(SkinWindow, DeSerializingWithoutVersionReadsTheOldLayoutAndAnswersFalse)
{
    ASSERT_TRUE(Open(WriteSkin(kPersistentGainModel)));
    Param("gain")->SetValue(0.5f);
    // An old stream that holds no state at all: the values go back to their defaults.
    const Serialization::CMemDataObject old;
    EXPECT_FALSE(window->DeSerialize(old));
    EXPECT_FLOAT_EQ(Param("gain")->GetValue(), 0.0f);
}

// Each case calls Create alone, without PreParseSkin. Each must fail without a native object, a
// loaded notification, log messages or model objects, and with one alert. The good skin then opens
// without an alert, which shows that nothing of the failure stayed.
TEST_F(SkinWindow, BadInputFailsTheCreationAndLeavesTheWindowReadyForAnotherSkin)
{
    struct CCase
    {
        const char* label;
        std::string path;
    } const cases[] = {
        {"missing file", folder.Join("absent.xml")},
        {"not XML", Write("broken.xml", "this is <not xml")},
        {"failing element", WriteSkin(std::string(kPersistentGainModel) + "<TABLE_ROW/>")},
    };
    // Written once and reopened after every bad case.
    const std::string good = WriteSkin(kPersistentGainModel);
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        ZindelAppKitResetAlerts();
        ZindelTesting::CEventCount loaded(window->GetLoadedChangedEvent());
        EXPECT_FALSE(window->Create(root, c.path.c_str(), true));
        EXPECT_FALSE(window->HasSystemObject());
        EXPECT_FALSE(window->IsLoaded());
        EXPECT_EQ(loaded.count, 0);
        // The error alert reported it, and nothing of the failed pass stayed behind.
        EXPECT_EQ(ZindelAppKitShownAlertCount(), 1u);
        EXPECT_EQ(window->GetLog().GetMessageCount(), 0);
        EXPECT_EQ(Param("gain"), nullptr);

        ZindelAppKitResetAlerts();
        ASSERT_TRUE(Open(good));
        EXPECT_EQ(ZindelAppKitShownAlertCount(), 0u);
        EXPECT_NE(Param("gain"), nullptr);
        // Closed, so the next case's Create starts from an unloaded window.
        window->DestroySystemObject();
    }
}

// A failed Create between two opens must not overwrite the 0.5 saved when the window closed.
TEST_F(SkinWindow, AFailedCreationKeepsTheSavedValues)
{
    const std::string good = WriteSkin(kPersistentGainModel);
    ASSERT_TRUE(Open(good));
    Param("gain")->SetValue(0.5f);
    window->DestroySystemObject();

    EXPECT_FALSE(
        window->Create(root, WriteSkin(std::string(kPersistentGainModel) + "<TABLE_ROW/>").c_str(), true));
    ASSERT_TRUE(Open(good));
    EXPECT_FLOAT_EQ(Param("gain")->GetValue(), 0.5f);
}

// The model pass alone answers a non-null exposure for a good skin. For an unclosed "<SKIN>" it
// answers null and shows one alert, while the log stays empty.
TEST_F(SkinWindow, ModelPassAnswersTheExposureOnlyWithoutErrors)
{
    EXPECT_NE(window->PreParseSkin(WriteSkin(kPersistentGainModel).c_str()), nullptr);
    EXPECT_EQ(window->GetLog().GetMessageCount(), 0);
    EXPECT_EQ(ZindelAppKitShownAlertCount(), 0u);
    EXPECT_EQ(window->PreParseSkin(Write("broken.xml", "<SKIN>").c_str()), nullptr);
    EXPECT_EQ(window->GetLog().GetMessageCount(), 0);
    EXPECT_EQ(ZindelAppKitShownAlertCount(), 1u);
}

// One Open runs both passes, yet one alert must carry the script warning exactly once together
// with the builder's enumeration warning. Two values declared with max 5 cause that warning.
// Warnings leave the load error empty.
TEST_F(SkinWindow, OneLoadShowsOneReportWithEachMessageOnce)
{
    // The preprocessor speaks in both passes, the model's builder only in the second.
    const std::string path = WriteSkin(
        R"(<SCRIPT src="run.js"/><MODEL>)"
        R"(<PARAM id="p" type="enumeration" enum_values="a;b" max="5" persistent="true"/></MODEL>)");
    ASSERT_TRUE(Open(path)) << window->GetLoadError();
    ASSERT_EQ(ZindelAppKitShownAlertCount(), 1u);
    ZindelAppKitShownAlert alert{};
    ASSERT_TRUE(ZindelAppKitGetShownAlert(0, &alert));
    EXPECT_STREQ(alert.messageText, "Skin Parsing Warning");
    const std::string text = alert.informativeText;
    const std::string script = "SCRIPT: current engine does not supports scripts.";
    // find equals rfind when the text occurs once or not at all. The next check rules out "not at
    // all".
    EXPECT_EQ(text.find(script), text.rfind(script)) << text;
    EXPECT_NE(text.find(script), std::string::npos) << text;
    EXPECT_NE(text.find("the number of values in the enumeration list"), std::string::npos) << text;
    EXPECT_EQ(std::string(window->GetLoadError()), "");
}

// Whatever MODEL elements come first, the one that exposes "alive" loads without alerts and yields
// a constant parameter with value 1.
TEST_F(SkinWindow, AModelElementLoadsWithAliveOnce)
{
    // The skin refers to "alive" in a MODEL element of its own, after any other.
    for (const char* body : {"", "<MODEL/>", "<MODEL></MODEL><MODEL/>"})
    {
        SCOPED_TRACE(body);
        ZindelAppKitResetAlerts();
        ASSERT_TRUE(
            Open(WriteSkin(std::string(body) + R"(<MODEL><EXPOSED_OBJECTS object_ids="alive"/></MODEL>)")));
        EXPECT_EQ(ZindelAppKitShownAlertCount(), 0u);
        auto* alive = GetTypedObject<TConstParam>(Model().GetObjectsDictionary(), "alive", false);
        ASSERT_NE(alive, nullptr);
        EXPECT_EQ(alive->GetValue(), 1.0f);
        window->DestroySystemObject();
    }
}

// The invalid formula "1 +" refuses the model pass. The load error names the element and line, and
// one alert is shown.
TEST_F(SkinWindow, ARefusedModelPassKeepsItsFirstError)
{
    const std::string path = WriteSkin(R"(<MODEL><FORMULA_PARAM id="f" formula="1 +"/></MODEL>)");
    EXPECT_EQ(window->PreParseSkin(path.c_str()), nullptr);
    EXPECT_EQ(std::string(window->GetLoadError()),
              "FORMULA_PARAM, line 1: Cannot create param, invalid formula.");
    ASSERT_EQ(ZindelAppKitShownAlertCount(), 1u);
}

// The SKIN attribute model_thread_refresh_time reaches the refresh-time interface of the
// "model_thread" object unchanged, here 20.
TEST_F(SkinWindow, TheBatchPeriodIsSetThroughTheModelThreadObject)
{
    ASSERT_TRUE(Open(WriteSkin("", R"(model_thread_refresh_time="20")")));
    auto* object = Model().GetObjectsDictionary().GetObject("model_thread");
    ASSERT_NE(object, nullptr);
    // GetMember answers an untyped pointer, null when the object lacks the interface, so it is
    // cast and checked.
    auto* refresh = static_cast<Core::IRefreshTime*>(object->GetMember(Runtime::InterfaceIds::kRefreshTime));
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->GetRefreshTime(), 20);
}

// Before Open, SetOpacity stores the value without firing. Open puts opacity back to 1. After
// that, two equal sets fire once.
TEST_F(SkinWindow, OpacityEventsFireOncePerChangeOfANativeWindow)
{
    {
        ZindelTesting::CEventCount changed(window->GetOpacityChangedEvent());
        window->SetOpacity(0.5f);
        EXPECT_EQ(changed.count, 0);
        EXPECT_EQ(window->GetOpacity(), 0.5f);
    }
    ASSERT_TRUE(Open(WriteSkin("")));
    EXPECT_EQ(window->GetOpacity(), 1.0f);
    ZindelTesting::CEventCount changed(window->GetOpacityChangedEvent());
    window->SetOpacity(0.5f);
    window->SetOpacity(0.5f);
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(window->GetOpacity(), 0.5f);
}

// The cases fit alpha = (35.5 + 220 × opacity) / 255, clamped to 0..1. For example, 0.5 gives
// 145.5/255, while 2 clamps to 1 and -1 clamps to 0.
TEST_F(SkinWindow, TheNativeAlphaStaysWithinItsRange)
{
    ASSERT_TRUE(Open(WriteSkin("")));
    const id nativeWindow = static_cast<id>(window->GetSystemWindow());
    ASSERT_NE(nativeWindow, nil);
    struct CCase
    {
        float opacity;
        double alpha;
    } const cases[] = {{0.0f, 35.5 / 255}, {0.5f, 145.5 / 255}, {1.0f, 1.0}, {2.0f, 1.0}, {-1.0f, 0.0}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.opacity);
        window->SetOpacity(c.opacity);
        EXPECT_NEAR(ZindelSend<CGFloat>(nativeWindow, sel_registerName("alphaValue")), c.alpha, 1e-6);
    }
    // The stored value is kept as written while the window is not opaque.
    window->SetOpacity(-1.0f);
    // GetOpacity answers the value as set, -1, not the clamped alpha.
    EXPECT_EQ(window->GetOpacity(), -1.0f);
    // Full opacity is an opaque window.
    window->SetOpacity(1.0f);
    EXPECT_EQ(window->GetOpacity(), 1.0f);
}

// State changes are posted to the run loop, so the count stays 0 until it is pumped. A change
// still pending when the window is destroyed must be dropped without the pump failing.
TEST_F(SkinWindow, StateChangesArePostedAndDroppedOnceTheWindowIsGone)
{
    ASSERT_TRUE(Open(WriteSkin(kPersistentGainModel)));
    {
        ZindelTesting::CEventCount changed(window->GetStateChangedEvent());
        Param("gain")->SetValue(0.5f);
        EXPECT_EQ(changed.count, 0);
        ZindelTesting::RunUntilIdle();
        EXPECT_EQ(changed.count, 1);
    }
    Param("gain")->SetValue(0.25f);
    window.reset();
    EXPECT_TRUE(ZindelTesting::RunUntilIdle());
}

// High priority reads back as 2, and the model thread ticks every 10 ms. Five 5 ms sleeps with
// pumping leave ticks in flight when the window is closed and destroyed.
TEST_F(SkinWindow, ClosingWithThreadedTicksInFlightIsClean)
{
    ASSERT_TRUE(
        Open(WriteSkin(kPersistentGainModel, R"(refresh_priority="high" model_thread_refresh_time="10")")));
    EXPECT_EQ(window->GetSkinUI().GetRefreshPriority(), 2);
    for (int turn = 0; turn < 5; ++turn)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ZindelTesting::RunUntilIdle();
    }
    window->DestroySystemObject();
    EXPECT_FALSE(window->IsLoaded());
    window.reset();
    EXPECT_TRUE(ZindelTesting::RunUntilIdle());
}

} // namespace
} // namespace Zindel::SkinEngine
