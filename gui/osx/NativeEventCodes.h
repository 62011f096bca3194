// What a native input event means to the toolkit: its key code and character, and which modifier keys
// and mouse buttons it reports.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Zindel::GUI::Private
{

// The native event types that carry keys.
enum ENativeKeyEventType : unsigned long
{
    kNativeKeyDown = 10,
    kNativeKeyUp = 11,
    kNativeFlagsChanged = 12,
};

// The modifier bits of a native event.
enum ENativeModifierFlag : unsigned long
{
    kNativeShiftFlag = 0x20000,
    kNativeControlFlag = 0x40000,
    kNativeAltFlag = 0x80000,
};

// IKeyEvent's code for a native event of the type with its characters (modifiers ignored) and flags.
int KeyCodeOf(unsigned long eventType, const char16_t* characters, size_t length,
              unsigned long modifierFlags);
// The one code unit of the characters, else -1.
int CharacterOf(const char16_t* characters, size_t length);
// Without a native event nothing is down; an unknown modifier kind is never down.
bool IsModifierFlagDown(bool hasEvent, unsigned long modifierFlags, int modifier);
// The button flags that the widget tracks; an unknown button kind is never down.
bool IsButtonFlagDown(bool hasEvent, bool left, bool right, bool middle, int button);

} // namespace Zindel::GUI::Private
