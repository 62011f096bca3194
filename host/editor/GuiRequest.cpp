// The keys a script names.
#include "host/editor/GuiRequest.h"

namespace Zindel::Host
{

namespace
{

const SGuiKey kKeys[] = {
    {"up", 126, "\xEF\x9C\x80"},
    {"down", 125, "\xEF\x9C\x81"},
    {"left", 123, "\xEF\x9C\x82"},
    {"right", 124, "\xEF\x9C\x83"},
    {"pageup", 116, "\xEF\x9C\xAC"},
    {"pagedown", 121, "\xEF\x9C\xAD"},
    {"home", 115, "\xEF\x9C\xA9"},
    {"end", 119, "\xEF\x9C\xAB"},
    {"return", 36, "\r"},
    {"escape", 53, "\x1B"},
    {"tab", 48, "\t"},
    {"space", 49, " "},
    {"backspace", 51, "\x7F"},
    {"delete", 117, "\xEF\x9C\xA8"},
    // Command-A; the command sends the select-all action to the focused control instead when it has one.
    {"select-all", 0, "a"},
};

} // namespace

const SGuiKey* FindGuiKey(const std::string& name)
{
    for (const SGuiKey& key : kKeys)
    {
        if (name == key.name)
        {
            return &key;
        }
    }
    return nullptr;
}

std::string GuiKeyNames()
{
    std::string names;
    for (const SGuiKey& key : kKeys)
    {
        names += (names.empty() ? "" : ", ") + std::string(key.name);
    }
    return names;
}

} // namespace Zindel::Host
