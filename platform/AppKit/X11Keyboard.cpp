// The X display link's keyboard: the server's keymap, followed through the XKB extension as it changes, and
// the text a key types with the dead keys and compose sequences of the user's compose table.
#include "platform/AppKit/X11Link.h"

#include <xcb/xcb.h>
// xkb.h names a member "explicit", a keyword of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Zindel::Platform::AppKit::X11
{

// The locale whose compose table is the user's, as the C library would choose it for LC_CTYPE.
static const char* ComposeLocale()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
        {
            return value;
        }
    }
    return "C";
}

// The keymap and state as the server has them now; the ones held before stay when they cannot be read.
static void LoadKeymap()
{
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(g_link.keyboardContext, g_link.connection,
                                                        g_link.keyboardDevice, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_state* state = keymap != nullptr
                           ? xkb_x11_state_new_from_device(keymap, g_link.connection, g_link.keyboardDevice)
                           : nullptr;
    if (state == nullptr)
    {
        xkb_keymap_unref(keymap);
        return;
    }
    xkb_state_unref(g_link.keyState);
    xkb_keymap_unref(g_link.keymap);
    g_link.keymap = keymap;
    g_link.keyState = state;
}

// Asks for the events that tell a new keyboard, a changed keymap and every change of the modifiers and
// groups, so that the keymap and state follow the server's.
static bool SelectKeyboardEvents()
{
    const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                            XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    const uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                              XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                              XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                              XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.affectState = details.stateDetails =
        XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH |
        XCB_XKB_STATE_PART_MODIFIER_LOCK | XCB_XKB_STATE_PART_GROUP_BASE | XCB_XKB_STATE_PART_GROUP_LATCH |
        XCB_XKB_STATE_PART_GROUP_LOCK;
    xcb_generic_error_t* error = xcb_request_check(
        g_link.connection, xcb_xkb_select_events_aux_checked(
                               g_link.connection, static_cast<xcb_xkb_device_spec_t>(g_link.keyboardDevice),
                               events, 0, 0, mapParts, mapParts, &details));
    free(error);
    return error == nullptr;
}

void StartKeyboard()
{
    g_link.keyboardContext = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (g_link.keyboardContext == nullptr)
    {
        return;
    }
    // A locale without a compose table falls back to "C" here; the library need not say so on stderr.
    xkb_context_set_log_level(g_link.keyboardContext, XKB_LOG_LEVEL_CRITICAL);
    uint8_t firstEvent = 0;
    if (xkb_x11_setup_xkb_extension(g_link.connection, XKB_X11_MIN_MAJOR_XKB_VERSION,
                                    XKB_X11_MIN_MINOR_XKB_VERSION, XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS,
                                    nullptr, nullptr, &firstEvent, nullptr) == 0)
    {
        // A server without the extension types nothing: windows still take the mouse.
        return;
    }
    g_link.keyboardDevice = xkb_x11_get_core_keyboard_device_id(g_link.connection);
    if (g_link.keyboardDevice < 0 || !SelectKeyboardEvents())
    {
        return;
    }
    g_link.xkbEvent = firstEvent;
    // Read after the events are asked for, so that no change falls between.
    LoadKeymap();
    g_link.composeTable = xkb_compose_table_new_from_locale(g_link.keyboardContext, ComposeLocale(),
                                                            XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (g_link.composeTable == nullptr)
    {
        g_link.composeTable =
            xkb_compose_table_new_from_locale(g_link.keyboardContext, "C", XKB_COMPOSE_COMPILE_NO_FLAGS);
    }
    if (g_link.composeTable != nullptr)
    {
        g_link.compose = xkb_compose_state_new(g_link.composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
    }
}

void EndKeyboard()
{
    xkb_compose_state_unref(g_link.compose);
    xkb_compose_table_unref(g_link.composeTable);
    xkb_state_unref(g_link.keyState);
    xkb_keymap_unref(g_link.keymap);
    xkb_context_unref(g_link.keyboardContext);
    g_link.compose = nullptr;
    g_link.composeTable = nullptr;
    g_link.keyState = nullptr;
    g_link.keymap = nullptr;
    g_link.keyboardContext = nullptr;
    g_link.keyboardDevice = -1;
    g_link.xkbEvent = 0;
}

bool HandleKeyboardEvent(const xcb_generic_event_t& event)
{
    if (g_link.xkbEvent == 0 || (event.response_type & 0x7f) != g_link.xkbEvent)
    {
        return false;
    }
    // Every XKB event starts with its kind and device.
    const auto& header = reinterpret_cast<const xcb_xkb_new_keyboard_notify_event_t&>(event);
    if (header.deviceID != g_link.keyboardDevice)
    {
        return true;
    }
    switch (header.xkbType)
    {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
        LoadKeymap();
        break;
    case XCB_XKB_STATE_NOTIFY:
        if (g_link.keyState != nullptr)
        {
            const auto& state = reinterpret_cast<const xcb_xkb_state_notify_event_t&>(event);
            xkb_state_update_mask(g_link.keyState, state.baseMods, state.latchedMods, state.lockedMods,
                                  static_cast<xkb_layout_index_t>(state.baseGroup),
                                  static_cast<xkb_layout_index_t>(state.latchedGroup), state.lockedGroup);
        }
        break;
    default:
        break;
    }
    return true;
}

// Text is what prints: control characters come from the keys the event loop names itself (Return, Tab,
// Backspace, ...), never from text.
static std::string Printable(const char* text, int size)
{
    if (size <= 0)
    {
        return std::string();
    }
    std::string printable(text, static_cast<size_t>(size));
    const bool control =
        std::any_of(printable.begin(), printable.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    return control ? std::string() : printable;
}

// The text of the key with the modifiers held, without the turning of letters into control characters that
// Control would make: a shortcut's event carries its letter.
static std::string KeyText(xcb_keycode_t keycode, xkb_keysym_t keysym)
{
    char buffer[64];
    if (keysym != XKB_KEY_NoSymbol)
    {
        // The size counts the terminating NUL.
        const int size = xkb_keysym_to_utf8(keysym, buffer, sizeof buffer);
        return Printable(buffer, size - 1);
    }
    // A key of several symbols at once.
    const int size = xkb_state_key_get_utf8(g_link.keyState, keycode, buffer, sizeof buffer);
    return Printable(buffer, std::min(size, static_cast<int>(sizeof buffer) - 1));
}

SKeyInput ReadKey(xcb_keycode_t keycode, bool press, bool shortcut)
{
    SKeyInput input;
    if (g_link.keyState == nullptr)
    {
        return input;
    }
    const xkb_layout_index_t layout = xkb_state_key_get_layout(g_link.keyState, keycode);
    const xkb_keysym_t* base = nullptr;
    if (layout != XKB_LAYOUT_INVALID &&
        xkb_keymap_key_get_syms_by_level(g_link.keymap, keycode, layout, 0, &base) == 1)
    {
        input.baseKeysym = base[0];
    }
    const xkb_keysym_t keysym = xkb_state_key_get_one_sym(g_link.keyState, keycode);
    if (press && g_link.compose != nullptr && shortcut)
    {
        xkb_compose_state_reset(g_link.compose);
    }
    else if (press && g_link.compose != nullptr && keysym != XKB_KEY_NoSymbol &&
             xkb_compose_state_feed(g_link.compose, keysym) == XKB_COMPOSE_FEED_ACCEPTED)
    {
        switch (xkb_compose_state_get_status(g_link.compose))
        {
        case XKB_COMPOSE_COMPOSING:
        case XKB_COMPOSE_CANCELLED:
            return input;
        case XKB_COMPOSE_COMPOSED:
        {
            char buffer[64];
            const int size = xkb_compose_state_get_utf8(g_link.compose, buffer, sizeof buffer);
            input.keysym = xkb_compose_state_get_one_sym(g_link.compose);
            input.text = Printable(buffer, std::min(size, static_cast<int>(sizeof buffer) - 1));
            xkb_compose_state_reset(g_link.compose);
            return input;
        }
        case XKB_COMPOSE_NOTHING:
            break;
        }
    }
    input.keysym = keysym;
    input.text = KeyText(keycode, keysym);
    return input;
}

} // namespace Zindel::Platform::AppKit::X11
