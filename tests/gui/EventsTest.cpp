// Tests of the events: the key codes, what native key, modifier and button data mean, and a mouse event
// translated into another widget's coordinates.
#include "gui/CTranslatedMouseEvent.h"
#include "gui/IEvent.h"
#include "gui/osx/NativeEventCodes.h"

#include "support/NoNativeEvent.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zindel::GUI;
using namespace Zindel::GUI::Private;

namespace
{

// A mouse event at a position with the left button and Shift held.
class CFakeMouseEvent : public IMouseEvent
{
public:
    // The fake reports Shift as the only modifier, left as the only button, and always some button
    // down. This lets the test see which questions the wrapper forwards.
    explicit CFakeMouseEvent(Zindel::Core::C2DPoint position) : m_position(position) {}
    INativeEvent& GetNativeEvent() const override { return m_native; }
    Zindel::Core::C2DPoint GetPosition() const override { return m_position; }
    bool IsModifierDown(int modifier) const override { return modifier == kShiftModifier; }
    bool IsButtonDown(int button) const override { return button == kLeftButton; }
    bool IsAnyButtonDown() const override { return true; }

private:
    Zindel::Core::C2DPoint m_position;
    // Mutable because GetNativeEvent is const yet returns a non-const reference.
    mutable ZindelTesting::CNoNativeEvent m_native;
};

} // namespace

// The test pins the numeric values; 3, 13 and 14 are not among the listed codes.
TEST(Events, KeyCodesHaveTheirValues)
{
    struct Case
    {
        int code;
        int value;
    };
    const Case cases[] = {
        {IKeyEvent::kCharacterKey, 0}, {IKeyEvent::kReturnKey, 1},  {IKeyEvent::kSpaceKey, 2},
        {IKeyEvent::kEscapeKey, 4},    {IKeyEvent::kShiftKey, 5},   {IKeyEvent::kAltKey, 6},
        {IKeyEvent::kUpKey, 7},        {IKeyEvent::kDownKey, 8},    {IKeyEvent::kLeftKey, 9},
        {IKeyEvent::kRightKey, 10},    {IKeyEvent::kPageUpKey, 11}, {IKeyEvent::kPageDownKey, 12},
        {IKeyEvent::kNoKey, 15},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.code, c.value);
    }
}

// Each case gives a native type, its characters and its flags. For flag changes, alt together with
// shift yields kAltKey, shift alone kShiftKey, and control kNoKey. Type 1 still yields the
// character, because CharacterOf does not look at the type.
TEST(Events, NativeKeysMapToKeyCodesAndCharacters)
{
    struct Case
    {
        const char* what;
        unsigned long type;
        std::u16string characters;
        unsigned long flags;
        int code;
        int character;
    };
    // Single characters 0xF736 through 0xF73B and 0xF746 give kNoKey, while 0xF708 and 0xF73C
    // count as character keys. Two characters or none give kNoKey and character -1.
    const Case cases[] = {
        {"a letter", kNativeKeyDown, u"a", 0, IKeyEvent::kCharacterKey, 'a'},
        {"return", kNativeKeyDown, u"\r", 0, IKeyEvent::kReturnKey, 13},
        {"escape on release", kNativeKeyUp, u"\x1b", 0, IKeyEvent::kEscapeKey, 27},
        {"space", kNativeKeyDown, u" ", 0, IKeyEvent::kSpaceKey, 32},
        {"up", kNativeKeyDown, u"\xF700", 0, IKeyEvent::kUpKey, 0xF700},
        {"down", kNativeKeyDown, u"\xF701", 0, IKeyEvent::kDownKey, 0xF701},
        {"left", kNativeKeyDown, u"\xF702", 0, IKeyEvent::kLeftKey, 0xF702},
        {"right", kNativeKeyDown, u"\xF703", 0, IKeyEvent::kRightKey, 0xF703},
        {"page up", kNativeKeyDown, u"\xF72C", 0, IKeyEvent::kPageUpKey, 0xF72C},
        {"page down", kNativeKeyDown, u"\xF72D", 0, IKeyEvent::kPageDownKey, 0xF72D},
        {"the menu key", kNativeKeyDown, u"\xF735", 0, IKeyEvent::kAltKey, 0xF735},
        {"F5", kNativeKeyDown, u"\xF708", 0, IKeyEvent::kCharacterKey, 0xF708},
        {"first function key without a code", kNativeKeyDown, u"\xF736", 0, IKeyEvent::kNoKey, 0xF736},
        {"last before the gap", kNativeKeyDown, u"\xF73B", 0, IKeyEvent::kNoKey, 0xF73B},
        {"in the gap", kNativeKeyDown, u"\xF73C", 0, IKeyEvent::kCharacterKey, 0xF73C},
        {"help", kNativeKeyDown, u"\xF746", 0, IKeyEvent::kNoKey, 0xF746},
        {"two characters", kNativeKeyDown, u"ab", 0, IKeyEvent::kNoKey, -1},
        {"no character", kNativeKeyDown, u"", 0, IKeyEvent::kNoKey, -1},
        {"not a key event", 1, u"a", 0, IKeyEvent::kNoKey, 'a'},
        {"option changed", kNativeFlagsChanged, u"", kNativeAltFlag | kNativeShiftFlag, IKeyEvent::kAltKey,
         -1},
        {"shift changed", kNativeFlagsChanged, u"", kNativeShiftFlag, IKeyEvent::kShiftKey, -1},
        {"control changed", kNativeFlagsChanged, u"", kNativeControlFlag, IKeyEvent::kNoKey, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeyCodeOf(c.type, c.characters.data(), c.characters.size(), c.flags), c.code);
        EXPECT_EQ(CharacterOf(c.characters.data(), c.characters.size()), c.character);
    }
    // Null characters with a claimed length of 1 must still answer kNoKey.
    EXPECT_EQ(KeyCodeOf(kNativeKeyDown, nullptr, 1, 0), IKeyEvent::kNoKey);
}

// Kinds -1 and 3 fall outside 0..2 and are never down, even with every flag or button set. A false
// first argument, meaning no native event, makes every kind answer false.
TEST(Events, OnlyTheThreeModifiersAndButtonsAreEverDown)
{
    const unsigned long all = kNativeAltFlag | kNativeShiftFlag | kNativeControlFlag;
    for (int kind = -1; kind <= 3; ++kind)
    {
        SCOPED_TRACE(kind);
        const bool known = kind >= 0 && kind <= 2;
        EXPECT_EQ(IsModifierFlagDown(true, all, kind), known);
        EXPECT_FALSE(IsModifierFlagDown(true, 0, kind));
        EXPECT_FALSE(IsModifierFlagDown(false, all, kind)) << "no native event";
        EXPECT_EQ(IsButtonFlagDown(true, true, true, true, kind), known);
        EXPECT_FALSE(IsButtonFlagDown(false, true, true, true, kind));
    }
    // Each kind reads only its own flag. With only the fourth button argument set, kMiddleButton
    // is down and kRightButton is not.
    EXPECT_TRUE(IsModifierFlagDown(true, kNativeControlFlag, kControlModifier));
    EXPECT_FALSE(IsModifierFlagDown(true, kNativeControlFlag, kShiftModifier));
    EXPECT_TRUE(IsButtonFlagDown(true, false, false, true, kMiddleButton));
    EXPECT_FALSE(IsButtonFlagDown(true, false, false, true, kRightButton));
}

// Until an offset is set, the position is the wrapped one. With {-10, -20} added to {15, 25}, it
// becomes {5, 5}. Everything else is forwarded to the wrapped event, including the very same
// native event object.
TEST(Events, ATranslatedEventAddsItsOffsetAndAnswersTheRestFromTheEventItWraps)
{
    CFakeMouseEvent event({15, 25});
    CTranslatedMouseEvent translated(event);
    EXPECT_EQ(translated.GetPosition(), (Zindel::Core::C2DPoint{15, 25}));
    translated.offset = {-10, -20};
    EXPECT_EQ(translated.GetPosition(), (Zindel::Core::C2DPoint{5, 5}));
    EXPECT_EQ(&translated.GetNativeEvent(), &event.GetNativeEvent());
    EXPECT_TRUE(translated.IsModifierDown(kShiftModifier));
    EXPECT_FALSE(translated.IsModifierDown(kAltModifier));
    EXPECT_TRUE(translated.IsButtonDown(kLeftButton));
    EXPECT_FALSE(translated.IsButtonDown(kRightButton));
    EXPECT_TRUE(translated.IsAnyButtonDown());
}
