// What a native input event means to the toolkit.
#include "gui/osx/NativeEventCodes.h"

#include "gui/IEvent.h"

namespace Zindel::GUI::Private
{

namespace
{

// Maps the single code unit of a key event to a toolkit key: return, escape and space by their
// character codes, the listed code units to navigation keys and kAltKey, and anything else to an
// ordinary character.
int KeyCodeOfCharacter(char16_t c)
{
    switch (c)
    {
    case 13:
        return IKeyEvent::kReturnKey;
    case 27:
        return IKeyEvent::kEscapeKey;
    case 32:
        return IKeyEvent::kSpaceKey;
    case 0xF700:
        return IKeyEvent::kUpKey;
    case 0xF701:
        return IKeyEvent::kDownKey;
    case 0xF702:
        return IKeyEvent::kLeftKey;
    case 0xF703:
        return IKeyEvent::kRightKey;
    case 0xF72C:
        return IKeyEvent::kPageUpKey;
    case 0xF72D:
        return IKeyEvent::kPageDownKey;
    case 0xF735:
        return IKeyEvent::kAltKey;
    default:
        break;
    }
    // Function keys without a code of their own.
    if ((c >= 0xF736 && c <= 0xF73B) || (c >= 0xF73F && c <= 0xF747))
    {
        return IKeyEvent::kNoKey;
    }
    // For example 'a' (97) falls through every case to kCharacterKey, while 0xF738 lies in the
    // first range above and gives kNoKey.
    return IKeyEvent::kCharacterKey;
}

} // namespace

int KeyCodeOf(unsigned long eventType, const char16_t* characters, size_t length, unsigned long modifierFlags)
{
    switch (eventType)
    {
    case kNativeKeyDown:
    case kNativeKeyUp:
        // None or several units, such as a composed sequence or a surrogate pair, give kNoKey
        // because no single character can be classified.
        return characters != nullptr && length == 1 ? KeyCodeOfCharacter(characters[0]) : IKeyEvent::kNoKey;
    case kNativeFlagsChanged:
        // Option is tested before Shift, so flags 0xA0000 (both bits) give kAltKey, and Control
        // alone (0x40000) gives kNoKey.
        if (modifierFlags & kNativeAltFlag)
        {
            return IKeyEvent::kAltKey;
        }
        return (modifierFlags & kNativeShiftFlag) ? IKeyEvent::kShiftKey : IKeyEvent::kNoKey;
    default:
        return IKeyEvent::kNoKey;
    }
}

int CharacterOf(const char16_t* characters, size_t length)
{
    // An empty or multi-unit string answers -1, which no code unit (0 to 65535) can equal.
    return characters != nullptr && length == 1 ? static_cast<int>(characters[0]) : -1;
}

bool IsModifierFlagDown(bool hasEvent, unsigned long modifierFlags, int modifier)
{
    // Without a native event the flags carry no meaning, so every modifier answers false whatever
    // bits are passed.
    if (!hasEvent)
    {
        return false;
    }
    switch (modifier)
    {
    case kAltModifier:
        return (modifierFlags & kNativeAltFlag) != 0;
    case kShiftModifier:
        return (modifierFlags & kNativeShiftFlag) != 0;
    case kControlModifier:
        return (modifierFlags & kNativeControlFlag) != 0;
    default:
        return false;
    }
}

bool IsButtonFlagDown(bool hasEvent, bool left, bool right, bool middle, int button)
{
    // The tracked flags count only while a native event exists; the caller says whether one does.
    if (!hasEvent)
    {
        return false;
    }
    switch (button)
    {
    case kLeftButton:
        return left;
    case kRightButton:
        return right;
    case kMiddleButton:
        return middle;
    default:
        return false;
    }
}

} // namespace Zindel::GUI::Private
