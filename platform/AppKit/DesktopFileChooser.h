// The desktop's own file chooser, when one is installed, for panels shown on an X display.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Zindel::Platform::AppKit
{

struct SDesktopChooserRequest
{
    bool isOpen = true;
    std::string title;
    // The folder to start in and the name proposed.
    std::string folder;
    std::string file;
    // Extensions without the dot; none: any file.
    std::vector<std::string> types;
};

struct SDesktopChoice
{
    // The chosen path; nothing when the user cancelled.
    std::optional<std::string> path;
};

// Runs the first of "zenity" and "kdialog" found on PATH with the request's title, filter and start folder
// as arguments (no shell), and reads the chosen path from its output. Nothing when none is installed, when
// ZINDEL_FILE_CHOOSER is "builtin", or when the chooser fails (it cannot start, is killed, or exits with
// neither a choice nor a cancel): the caller then shows its own panel.
std::optional<SDesktopChoice> RunDesktopFileChooser(const SDesktopChooserRequest& request);

} // namespace Zindel::Platform::AppKit
