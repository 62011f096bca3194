// The file dialogs: settings kept in the dialog, handed to the panel when it runs.
#include "gui/osx/CFileDialog.h"

#include "core/osx/CAutoreleaseScope.h"
#include "core/paths/CFilePath.h"
#include "gui/osx/OSXGUIUtils.h"
#include "platform/AppKit/AppKit.h"

#include <memory>

namespace Zindel::GUI::Dialogs
{

namespace
{

using OSXGUIUtils::Sel;

id NewPanel(const char* className)
{
    const OSXGUIUtils::CAutoreleaseScope scope;
    return ZindelSend<id>(ZindelSend<id>(objc_getClass(className), Sel("alloc")), Sel("init"));
}

void Release(id object)
{
    ZindelSend<void>(object, Sel("release"));
}

} // namespace

// Only the type array is released here: the derived destructor, which runs first, has already
// released the panel.
CFileDialog::~CFileDialog()
{
    Release(m_allowedTypes);
}

void CFileDialog::SetTitle(const char* title)
{
    const OSXGUIUtils::CAutoreleaseScope scope;
    // Cocoa rejects a nil title, so a missing one is shown empty.
    const id text = OSXGUIUtils::MakeNSString(title != nullptr ? title : "");
    ZindelSend<void>(m_panel, Sel("setTitle:"), text);
    // MakeNSString's result is owned here, so it is released once the panel has the title.
    Release(text);
}

void CFileDialog::AddFilter(const char*, const char* extension)
{
    if (extension == nullptr)
    {
        return;
    }
    const OSXGUIUtils::CAutoreleaseScope scope;
    // The array is made on the first filter only; its capacity of 3 is a hint, and it grows past
    // it.
    if (m_allowedTypes == nullptr)
    {
        m_allowedTypes = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSMutableArray"), Sel("alloc")),
                                        Sel("initWithCapacity:"), (NSUInteger)3);
    }
    const id type = OSXGUIUtils::MakeNSString(extension);
    ZindelSend<void>(m_allowedTypes, Sel("addObject:"), type);
    Release(type);
}

void CFileDialog::SetDefaultExtension(const char* extension)
{
    m_defaultExtension = extension;
}

void CFileDialog::SetInitialPath(const char* path)
{
    System::CFilePath normalised(path);
    normalised.Normalize();
    m_initialPath = normalised.GetCString();
}

// With m_folder set, it is the folder and the whole initial path is proposed as the file;
// otherwise a non-empty initial path is split into its directory and its file name, whose new[]
// buffers the unique_ptrs free.
void CFileDialog::GetStartLocation(Core::CCharString& folder, Core::CCharString& file) const
{
    folder = m_folder;
    file = m_initialPath;
    if (folder.GetLength() == 0 && m_initialPath.GetLength() > 0)
    {
        const System::CFilePath path(m_initialPath.GetCString());
        const std::unique_ptr<char[]> directory(path.GetDirectory());
        const std::unique_ptr<char[]> name(path.GetFileName());
        folder = directory.get();
        file = name.get();
    }
}

bool CFileDialog::Show(IWidget*, char** path)
{
    // A null out-pointer fails before the panel is touched, so nothing is shown.
    if (path == nullptr)
    {
        return false;
    }
    *path = nullptr;
    const OSXGUIUtils::CAutoreleaseScope scope;
    // Packages such as application bundles are browsed as folders rather than chosen as files.
    ZindelSend<void>(m_panel, Sel("setTreatsFilePackagesAsDirectories:"), (BOOL)YES);
    if (!Run())
    {
        return false;
    }
    const id filename = ZindelSend<id>(m_panel, Sel("filename"));
    const char* const text = ZindelSend<const char*>(filename, Sel("UTF8String"));
    // A null UTF-8 text becomes an empty path, still answered as confirmed.
    System::CFilePath chosen(text != nullptr ? text : "");
    if (m_defaultExtension.GetLength() > 0)
    {
        // Only the file name counts: a "." in a folder name is no extension.
        const std::unique_ptr<char[]> name(chosen.GetFileName());
        // With default extension "txt": "/docs/v1.2/report" has the name "report", no ".", and
        // becomes "/docs/v1.2/report.txt"; "notes.md" is kept as it is.
        if (Core::CCharString(name.get()).FindChar('.', 0) < 0)
        {
            // The path is appended to through its CCharString base.
            Core::CCharString& text = chosen;
            text.Append(".", false);
            text.Append(m_defaultExtension, false);
        }
    }
    *path = chosen.Detach();
    return true;
}

CFileOpenDialog::CFileOpenDialog()
{
    m_panel = NewPanel("NSOpenPanel");
}

CFileOpenDialog::~CFileOpenDialog()
{
    Release(m_panel);
}

// Runs inside Show's autorelease scope; the open panel takes the filter array in the run message
// itself.
bool CFileOpenDialog::Run()
{
    Core::CCharString folder;
    Core::CCharString file;
    GetStartLocation(folder, file);
    const id folderText = OSXGUIUtils::MakeNSString(folder.GetCString());
    const id fileText = OSXGUIUtils::MakeNSString(file.GetCString());
    const NSInteger answer = ZindelSend<NSInteger>(m_panel, Sel("runModalForDirectory:file:types:"),
                                                   folderText, fileText, m_allowedTypes);
    // The two NSStrings are owned and released after the modal run has returned.
    Release(folderText);
    Release(fileText);
    return answer == NSModalResponseOK;
}

CFileSaveDialog::CFileSaveDialog()
{
    m_panel = NewPanel("NSSavePanel");
}

CFileSaveDialog::~CFileSaveDialog()
{
    Release(m_panel);
}

bool CFileSaveDialog::Run()
{
    Core::CCharString folder;
    Core::CCharString file;
    GetStartLocation(folder, file);
    // The save panel's run message has no types argument, so the filter array is set on the panel
    // before the run.
    ZindelSend<void>(m_panel, Sel("setAllowedFileTypes:"), m_allowedTypes);
    const id folderText = OSXGUIUtils::MakeNSString(folder.GetCString());
    const id fileText = OSXGUIUtils::MakeNSString(file.GetCString());
    const NSInteger answer =
        ZindelSend<NSInteger>(m_panel, Sel("runModalForDirectory:file:"), folderText, fileText);
    Release(folderText);
    Release(fileText);
    // Only NSModalResponseOK counts as confirmed; a cancel answers false.
    return answer == NSModalResponseOK;
}

} // namespace Zindel::GUI::Dialogs
