// Tests of the string object, its description and the plain text object.
#include "support/Listener.h"

#include "core/runtime/CObjectInfo.h"
#include "datamodel/capture/CCaptureText.h"
#include "datamodel/objects/CCaptureString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace
{

using Zindel::Core::ICommand;
using Zindel::DataModel::CCaptureText;
using Zindel::DataModel::CObjectInfo;
using Zindel::DataModel::TICaptureValue;
using Zindel::DataModel::Objects::CCaptureString;
using Zindel::DataModel::Objects::CStringInfo;

using ZindelTesting::CListener;

// Counts an event's notifications and records the value its listener saw.
struct SWatch
{
    // count, seen and listener are built in declaration order, so both fields exist before the
    // listener. The listener reads the object's value when it is notified, so seen holds what the
    // object exposed at that moment.
    explicit SWatch(TICaptureValue<const char*>& object)
        : listener(
              [this, &object]
              {
                  ++count;
                  seen = object.GetValue();
              })
    {
        object.GetValueChangedEvent().Connect(listener);
    }
    int count = 0;
    std::string seen;
    CListener listener;
};

TEST(StringObjects, FreshObjectsHoldTheEmptyTextNeverNull)
{
    CCaptureString string;
    // A text object built from null holds the empty text, the same as a fresh string object.
    CCaptureText text(nullptr);

    ASSERT_NE(string.GetValue(), nullptr);
    ASSERT_NE(text.GetValue(), nullptr);
    EXPECT_STREQ(string.GetValue(), "");
    EXPECT_STREQ(text.GetValue(), "");
    EXPECT_STREQ(CCaptureText("label").GetValue(), "label");
    EXPECT_FALSE(string.IsCaptured());
    EXPECT_FALSE(text.IsCaptured());
}

struct SSet
{
    const char* held;
    const char* set;
    int stringNotifications;
    const char* stored;
};

// A string object ignores a text equal to its own; a text object notifies every set.
TEST(StringObjects, StringIgnoresAnEqualTextWhileTextNotifiesEverySet)
{
    // Each row gives the held text, the text set, how many notifications the string object gives,
    // and the text both objects then hold. Null is stored as the empty text, so "" <- null is an
    // equal write and gives no notification, while "abc" <- null gives one.
    const SSet sets[] = {
        {"abc", "abc", 0, "abc"}, {"abc", "ABC", 1, "ABC"}, {"abc", "abcd", 1, "abcd"}, {"", "", 0, ""},
        {"", nullptr, 0, ""},     {"abc", nullptr, 1, ""},  {"abc", "", 1, ""},
    };
    for (const SSet& set : sets)
    {
        // Null cannot go into a std::string, so the trace prints the word null for it.
        SCOPED_TRACE(std::string(set.held) + " <- " + (set.set == nullptr ? "null" : set.set));
        CCaptureString string;
        string.SetValue(set.held);
        CCaptureText text(set.held);
        SWatch stringWatch(string);
        SWatch textWatch(text);

        string.SetValue(set.set);
        text.SetValue(set.set);

        EXPECT_STREQ(string.GetValue(), set.stored);
        EXPECT_STREQ(text.GetValue(), set.stored);
        EXPECT_EQ(stringWatch.count, set.stringNotifications);
        // The text object notifies once per set, even an equal one, and its listener already sees
        // the stored text.
        EXPECT_EQ(textWatch.count, 1);
        EXPECT_EQ(textWatch.seen, set.stored);
        // seen is only written when the string object notified, so it is only checked then.
        if (set.stringNotifications > 0)
        {
            EXPECT_EQ(stringWatch.seen, set.stored);
        }
    }
}

TEST(StringObjects, ObjectsKeepTheirOwnCopyOfTheText)
{
    CCaptureString string;
    CCaptureText text(nullptr);
    // Both objects run the same checks through the common value interface.
    for (TICaptureValue<const char*>* object : {static_cast<TICaptureValue<const char*>*>(&string),
                                                static_cast<TICaptureValue<const char*>*>(&text)})
    {
        auto buffer = std::make_unique<char[]>(8);
        std::strcpy(buffer.get(), "freed");
        object->SetValue(buffer.get());
        // The buffer is freed right after the write, so reading "freed" shows the object kept its
        // own copy.
        buffer.reset();
        EXPECT_STREQ(object->GetValue(), "freed");

        // A part of the object's own text.
        object->SetValue("prefix-tail");
        // Passes a pointer 7 characters into the object's own buffer. "prefix-" is 7 characters
        // long, so the text is "tail", and it must survive the object replacing its own storage.
        object->SetValue(object->GetValue() + 7);
        EXPECT_STREQ(object->GetValue(), "tail");
    }
}

TEST(StringObjects, GestureDoesNotNestAndLeavesTheTextAlone)
{
    CCaptureString string;
    CCaptureText text("t");
    string.SetValue("s");
    for (TICaptureValue<const char*>* object : {static_cast<TICaptureValue<const char*>*>(&string),
                                                static_cast<TICaptureValue<const char*>*>(&text)})
    {
        const std::string before = object->GetValue();
        std::string log;
        CListener begin([&] { log += "B"; });
        CListener end([&] { log += "E"; });
        // The watch shows that opening and closing a gesture gives no value change.
        SWatch watch(*object);
        object->GetBeginCaptureEvent().Connect(begin);
        object->GetEndCaptureEvent().Connect(end);

        object->BeginCapture();
        // The second begin joins the open gesture: two of each call log only one B and one E.
        object->BeginCapture();
        EXPECT_TRUE(object->IsCaptured());
        object->EndCapture();
        object->EndCapture();

        EXPECT_FALSE(object->IsCaptured());
        EXPECT_EQ(log, "BE");
        EXPECT_EQ(watch.count, 0);
        EXPECT_EQ(object->GetValue(), before);
        object->GetBeginCaptureEvent().Disconnect(begin);
        object->GetEndCaptureEvent().Disconnect(end);
    }
}

// Derives the text's length, as an enumeration builder derives its entries from its text.
class CLengthString : public CCaptureString
{
public:
    int stores = 0;
    int length = 0;

protected:
    void StoreValue(const char* text) override
    {
        // The base runs first, so GetValue already returns the new text when the length is taken.
        CCaptureString::StoreValue(text);
        ++stores;
        length = static_cast<int>(std::strlen(GetValue()));
    }
};

TEST(StringObjects, StoreValueRunsOnlyForADifferentTextAndBeforeTheListeners)
{
    CLengthString string;
    int lengthSeen = -1;
    CListener listener([&] { lengthSeen = string.length; });
    string.GetValueChangedEvent().Connect(listener);

    // "four" has 4 characters, so the first write stores a length of 4. The equal second write
    // runs no store, leaving stores at 1.
    string.SetValue("four");
    string.SetValue("four");

    EXPECT_EQ(string.stores, 1);
    // The listener saw length 4, so StoreValue ran before the value-changed notification.
    EXPECT_EQ(lengthSeen, 4);
}

TEST(StringInfo, StringObjectDescriptionStartsEmptyAndIsOneObject)
{
    CCaptureString string;

    // All three accessors return the same description object.
    EXPECT_EQ(&string.GetInfo(), &string.GetConstInfo());
    EXPECT_EQ(&string.GetInfo(), &string.GetStringInfo());
    EXPECT_STREQ(string.GetInfo().GetName(), "");
    EXPECT_STREQ(string.GetInfo().GetComment(), "");
    EXPECT_STREQ(string.GetInfo().GetDefault(), "");
}

TEST(StringInfo, SetDefaultStoresACopyAndNotifiesEveryTime)
{
    CStringInfo info;
    int changes = 0;
    CListener listener([&] { ++changes; });
    info.GetChangedEvent().Connect(listener);

    std::string text = "x";
    // Passes a pointer into a string that changes right after, and the default still reads "x", so
    // SetDefault copied it.
    info.SetDefault(text.c_str());
    text = "changed";
    EXPECT_STREQ(info.GetDefault(), "x");
    info.SetDefault("x");
    // Unlike a string object's value, an equal default notifies again: two sets give two changes.
    EXPECT_EQ(changes, 2);

    info.SetDefault(nullptr);
    // Null is stored as the empty text and still counts as a change.
    EXPECT_STREQ(info.GetDefault(), "");
    EXPECT_EQ(changes, 3);
}

TEST(StringInfo, CopyFromTakesNameCommentAndDefaultThenNotifiesOnce)
{
    CStringInfo source;
    source.SetName("name");
    source.SetComment("comment");
    source.SetDefault("default");
    CStringInfo target;
    target.SetDefault("old");
    int changes = 0;
    CListener listener([&] { ++changes; });
    target.GetChangedEvent().Connect(listener);

    // Name, comment and default all change, yet the listener hears one notification, not one per
    // property.
    target.CopyFrom(source);

    EXPECT_STREQ(target.GetName(), "name");
    EXPECT_STREQ(target.GetComment(), "comment");
    EXPECT_STREQ(target.GetDefault(), "default");
    EXPECT_EQ(changes, 1);

    // Copying from itself keeps the texts and still notifies once.
    target.CopyFrom(target);
    EXPECT_STREQ(target.GetDefault(), "default");
    EXPECT_EQ(changes, 2);
}

TEST(StringInfo, CopyFromAPlainDescriptionKeepsTheDefault)
{
    CObjectInfo plain("plain", "note");
    CStringInfo target;
    target.SetDefault("kept");

    // Assigning a plain object description replaces the name and comment only. A plain description
    // has no default, so "kept" stays.
    target = plain;

    EXPECT_STREQ(target.GetName(), "plain");
    EXPECT_STREQ(target.GetComment(), "note");
    EXPECT_STREQ(target.GetDefault(), "kept");
}

} // namespace
