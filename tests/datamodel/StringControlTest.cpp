// Tests of the string viewer and string control: relayed changes, reconnection and edit gestures.
#include "ParamTestSupport.h"
#include "datamodel/controls/CStringControl.h"
#include "datamodel/controls/CStringViewer.h"
#include "datamodel/objects/CCaptureString.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using ParamTestSupport::CListener;
using Zindel::DataModel::Controls::CStringControl;
using Zindel::DataModel::Controls::CStringViewer;
using Zindel::DataModel::Objects::CCaptureString;

CCaptureString& WithText(CCaptureString& string, const char* text)
{
    string.SetValue(text);
    return string;
}

// Connects the listener after the viewer exists, so the count covers only the write below and not
// the set-up writes.
TEST(StringViewer, ShowsTheObjectsTextAndDescription)
{
    CCaptureString string;
    string.GetStringInfo().SetName("title");
    string.GetStringInfo().SetDefault("untitled");
    CStringViewer viewer(WithText(string, "Halvex"));

    EXPECT_STREQ(viewer.GetValue(), "Halvex");
    // Comparing addresses checks that the viewer hands out the object's own description and not a
    // copy of it.
    EXPECT_EQ(&viewer.GetInfo(), &string.GetInfo());
    EXPECT_STREQ(viewer.GetConstInfo().GetDefault(), "untitled");
    // A fresh string has no open gesture, so the viewer reports none either.
    EXPECT_FALSE(viewer.IsCaptured());

    int changes = 0;
    CListener changed([&] { ++changes; });
    viewer.GetValueChangedEvent().Connect(changed);
    string.SetValue("Other");
    // One write on the object gives exactly one notification relayed through the viewer, and the
    // viewer then reads the new text.
    EXPECT_EQ(changes, 1);
    EXPECT_STREQ(viewer.GetValue(), "Other");
}

TEST(StringViewer, ReconnectingNotifiesOnlyADifferentText)
{
    struct SCase
    {
        const char* name;
        const char* first;
        const char* second;
        int notifications;
    };
    // Each case gives the texts of the first and second object and how many notifications the
    // switch should give. The comparison is by content and case-sensitive, so "abc" to "ABC"
    // notifies while two empty texts do not.
    const SCase cases[] = {
        {"same text", "abc", "abc", 0}, {"other text", "abc", "abd", 1}, {"case differs", "abc", "ABC", 1},
        {"both empty", "", "", 0},      {"emptied", "abc", "", 1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCaptureString first;
        CCaptureString second;
        CStringViewer viewer(WithText(first, c.first));
        int changes = 0;
        CListener changed([&] { ++changes; });
        viewer.GetValueChangedEvent().Connect(changed);

        // The count taken right after this call shows whether the switch itself notified, before
        // any later write.
        viewer.Connect(&WithText(second, c.second));
        EXPECT_EQ(changes, c.notifications);
        EXPECT_STREQ(viewer.GetValue(), c.second);

        // Only the new object is followed.
        first.SetValue("elsewhere");
        EXPECT_EQ(changes, c.notifications);
        second.SetValue("here");
        // A write on the new object adds exactly one notification on top of whatever the switch
        // gave.
        EXPECT_EQ(changes, c.notifications + 1);
    }
}

TEST(StringViewer, ConnectingNothingKeepsTheObject)
{
    CCaptureString string;
    CStringViewer viewer(WithText(string, "kept"));
    // Connecting null is expected to leave the viewer on its current object rather than clear it.
    viewer.Connect(nullptr);
    EXPECT_STREQ(viewer.GetValue(), "kept");
}

// A control over a string (and another string to connect it to), with the control's and the string's
// listeners logging into one text.
class StringControlFixture : public ::testing::Test
{
protected:
    // The constructor body runs after every member is built, so the listeners it connects already
    // exist.
    StringControlFixture()
    {
        string.GetValueChangedEvent().Connect(m_stringChanged);
        control.GetValueChangedEvent().Connect(m_controlChanged);
        control.GetBeginCaptureEvent().Connect(m_begun);
        control.GetEndCaptureEvent().Connect(m_ended);
    }

    CCaptureString string;
    CCaptureString other;
    // Declared after string, so the object it is built on exists first. Members are destroyed in
    // reverse order, so the control goes before the object.
    CStringControl control{string};
    std::string log;

private:
    // Each listener appends one letter to the shared log: s for the object's value change, c for
    // the control's, and B and E for the control's gesture begin and end.
    CListener m_stringChanged{[this] { log += 's'; }};
    CListener m_controlChanged{[this] { log += 'c'; }};
    CListener m_begun{[this] { log += 'B'; }};
    CListener m_ended{[this] { log += 'E'; }};
};

TEST_F(StringControlFixture, WritesReachTheObjectsAndTheControlsListeners)
{
    control.SetValue("written");
    EXPECT_STREQ(string.GetValue(), "written");
    EXPECT_STREQ(control.GetValue(), "written");
    // The control listens to the object since before the test's listener was connected.
    EXPECT_EQ(log, "cs");

    // Writing the same text again adds nothing to the log, so an equal write reaches neither the
    // object's listeners nor the control's.
    control.SetValue("written");
    EXPECT_EQ(log, "cs");
}

TEST_F(StringControlFixture, TwoBeginCapturesMakeOneGesture)
{
    // An end with no begin before it is expected to be ignored and to log nothing.
    control.EndCapture();
    EXPECT_EQ(log, "");

    control.BeginCapture();
    // The second begin joins the gesture already open: one B, and both the control and the object
    // report captured.
    control.BeginCapture();
    EXPECT_TRUE(control.IsCaptured());
    EXPECT_TRUE(string.IsCaptured());
    EXPECT_EQ(log, "B");

    control.EndCapture();
    // Ends collapse the same way, because the second EndCapture finds no gesture open.
    control.EndCapture();
    EXPECT_FALSE(control.IsCaptured());
    EXPECT_FALSE(string.IsCaptured());
    EXPECT_EQ(log, "BE");
}

TEST_F(StringControlFixture, ReconnectingWhileCapturedEndsTheGestureOnTheOldObject)
{
    control.BeginCapture();
    control.Connect(&string); // the same object: the gesture goes on
    EXPECT_TRUE(string.IsCaptured());

    // Switching to a different object while captured logs E for the old object's gesture, then c
    // as the text goes from empty to "other". The new object starts with no gesture.
    control.Connect(&WithText(other, "other"));
    EXPECT_FALSE(string.IsCaptured());
    EXPECT_FALSE(control.IsCaptured());
    EXPECT_FALSE(other.IsCaptured());
    EXPECT_EQ(log, "BEc");

    // After the switch, writes go only to the new object, and the old one keeps its empty text.
    control.SetValue("to the other");
    EXPECT_STREQ(other.GetValue(), "to the other");
    EXPECT_STREQ(string.GetValue(), "");
}

TEST(StringControl, DestroyingACapturedControlEndsTheGesture)
{
    CCaptureString string;
    {
        // The control lives only in this block, so its destructor runs while the gesture is still
        // open.
        CStringControl control(string);
        control.BeginCapture();
    }
    EXPECT_FALSE(string.IsCaptured());
}

} // namespace
