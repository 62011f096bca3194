// Typing into a window as a user does: one key press and release per character, posted to the window.
#pragma once

#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"

#include <string>

namespace ZindelTesting
{

// The window sends the keys to its first responder (a text field being edited, say).
inline void TypeInto(id window, const std::string& text)
{
    for (const char c : text)
    {
        const char one[2] = {c, '\0'};
        for (const NSEventType type : {NSKeyDown, NSKeyUp})
        {
            ZindelAppKitEventFields fields{};
            fields.type = type;
            fields.characters = one;
            fields.charactersIgnoringModifiers = one;
            fields.window = window;
            ZindelAppKitPostEvent(&fields);
        }
    }
}

} // namespace ZindelTesting
