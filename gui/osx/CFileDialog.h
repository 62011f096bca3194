// Modal file choosers over the Cocoa open and save panels.
#pragma once

#include "core/string/CCharString.h"
#include "platform/objc/objc.h"

namespace Zindel::GUI
{
class IWidget;
}

namespace Zindel::GUI::Dialogs
{

// The settings of a file dialog and its run. A dialog is made, set up, shown once and destroyed.
class CFileDialog
{
public:
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;
    virtual ~CFileDialog();

    // The panel's title; null gives an empty one.
    void SetTitle(const char* title);
    // Only the extension (without the dot) is used, as an allowed file type; the description is
    // ignored. A null extension adds nothing. Without any filter every file type can be chosen.
    void AddFilter(const char* description, const char* extension);
    // Appended with a "." to a chosen file name that has none; null or "" appends nothing.
    void SetDefaultExtension(const char* extension);
    // The file the dialog starts at, normalised ("\" becomes "/", empty components dropped); null
    // forgets it. The panel opens in its folder with its file name proposed.
    void SetInitialPath(const char* path);

    // Runs the dialog. True with *path a new[] UTF-8 text (the caller frees it with delete[]) when the
    // user confirmed; false with *path null when cancelled. The parent is not used.
    bool Show(IWidget* parent, char** path);

protected:
    CFileDialog() = default;

    // The panel kind's modal run; true when the user confirmed.
    virtual bool Run() = 0;

    // The folder and the proposed file name of the run.
    void GetStartLocation(Core::CCharString& folder, Core::CCharString& file) const;

    // Owned by the derived dialog, which makes it and releases it.
    id m_panel = nullptr;
    // NSMutableArray of NSStrings, owned; nil until the first filter.
    id m_allowedTypes = nullptr;
    Core::CCharString m_folder;
    Core::CCharString m_initialPath;
    Core::CCharString m_defaultExtension;
};

// Chooses an existing file.
class CFileOpenDialog : public CFileDialog
{
public:
    CFileOpenDialog();
    ~CFileOpenDialog() override;

protected:
    bool Run() override;
};

// Chooses a file name to save to.
class CFileSaveDialog : public CFileDialog
{
public:
    CFileSaveDialog();
    ~CFileSaveDialog() override;

protected:
    bool Run() override;
};

} // namespace Zindel::GUI::Dialogs
