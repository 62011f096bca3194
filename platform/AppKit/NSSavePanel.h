// File panels: the selectors NSSavePanel and NSOpenPanel answer, and the test hooks that script their
// answers and read what they showed.
#pragma once

#include "platform/AppKit/NSAlert.h"

// NSSavePanel (subclass of NSObject) and NSOpenPanel (subclass of NSSavePanel). While a modal run goes on,
// the panel is a window (see ZindelAppKitHooks.h): a titled panel with its title ("Open" or "Save" without
// one) that browses. It shows the folder given, else the folder in which a panel of its kind (open or save)
// last chose a file in this process, else the user's home folder (never the process's working folder), with a
// button up to its parent, the folder's folders and files (files of other types greyed), the file name in a
// field, the allowed types, and the buttons "Cancel" and "Open" or "Save" (the default: Return presses it,
// Escape cancels). A double click or Return on a folder enters it.
// The keyboard reaches every control: the name field has the focus at first; Tab and Shift-Tab move it
// through the key-view loop (the "Up" button, the list, the name field, "Cancel", the default button),
// the list and a button wearing a ring while focused. In the list Up and Down select (scrolled into view),
// Return enters the folder selected (the list keeps the focus) or chooses the file; on a button Space (and
// Return) presses it.
// Confirming a name takes it as a path once: absolute as it is, "~/" under the home folder, else in the
// folder shown; a folder is entered; a save adds the first allowed type's extension when the name has none
// of them and asks before it replaces a file (Cancel first, then Replace); an open finds "name.<type>" for a
// missing "name"; a missing folder, an unwritable one or a vanished file is told in an alert and the panel
// stays. On an X display (and with no scripted answer), a desktop file chooser may answer instead
// (DesktopFileChooser.h); its answer is confirmed as a name typed in the panel is, and where the panel would
// stay, the chooser comes again. Otherwise the run answers the next step of the test script: a chosen path
// (ZindelAppKitScriptPanelAnswers) answers NSModalResponseOK and becomes the filename as it is, names typed
// (ZindelAppKitScriptPanelTyping) are confirmed as above; an empty script answers NSModalResponseCancel and
// leaves filename nil. Each run records what the panel held.
//   id   init                                (id, SEL)
//   void setTitle:                           (id, SEL, id string)   nil is rejected: the title stays
//   id   title                               (id, SEL)      "" at first
//   void setAllowedFileTypes:                (id, SEL, id array)    a copy of the NSStrings; nil: any type
//   id   allowedFileTypes                    (id, SEL)      nil at first
//   void setTreatsFilePackagesAsDirectories: (id, SEL, BOOL)
//   BOOL treatsFilePackagesAsDirectories     (id, SEL)      NO at first
//   NSInteger runModalForDirectory:file:     (id, SEL, id folder, id file)   folder and file may be nil
//   NSInteger runModalForDirectory:file:types:   (id, SEL, id folder, id file, id types)   open panels;
//                                            the types replace the allowed types (nil: any type)
//   id   filename                            (id, SEL)      the chosen path of the last run, or nil

extern "C"
{

    // Appends steps to the script of the next panel runs, in order: a path is chosen, null cancels.
    ZINDEL_PLATFORM_API void ZindelAppKitScriptPanelAnswers(const char* const* paths, NSUInteger count);
    // Appends steps that type a name into the next panel runs' name field and press the default button, in
    // order: a folder is entered and the next step goes on in it, a file is chosen (a save asks first before
    // it replaces one), a name the panel refuses is told in an alert and the next step goes on. A run that
    // ends the typed steps still open takes the next step of the other kind, or is cancelled.
    ZINDEL_PLATFORM_API void ZindelAppKitScriptPanelTyping(const char* const* names, NSUInteger count);
    // Forgets the script, the record of shown panels and the folders in which panels last chose a file.
    ZINDEL_PLATFORM_API void ZindelAppKitResetPanels();

    // One panel as its modal run showed it. The texts stay valid until ZindelAppKitResetPanels.
    struct ZindelAppKitShownPanel
    {
        bool isOpenPanel;
        const char* title;
        // "" for a nil folder or file.
        const char* directory;
        const char* file;
        // The allowed types joined with ","; null when any type is allowed.
        const char* types;
        BOOL treatsFilePackagesAsDirectories;
        NSModalResponse answer;
        // The folder the panel showed last, and its entries one a line: folders with a "/" after, files
        // of other types in brackets; "" for a run that showed no window.
        const char* shownFolder;
        const char* listing;
    };
    ZINDEL_PLATFORM_API NSUInteger ZindelAppKitShownPanelCount();
    // False (and *out untouched) past the end or for a null out.
    ZINDEL_PLATFORM_API bool ZindelAppKitGetShownPanel(NSUInteger index, ZindelAppKitShownPanel* out);

} // extern "C"
