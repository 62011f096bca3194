// File panels: the selectors NSSavePanel and NSOpenPanel answer, and the test hooks that script their
// answers and read what they showed.
#pragma once

#include "platform/AppKit/NSAlert.h"

// NSSavePanel (subclass of NSObject) and NSOpenPanel (subclass of NSSavePanel). While a modal run goes
// on, the panel is a window (see ZindelAppKitHooks.h): a titled panel with its title ("Open" or "Save"
// without one) showing the folder, the file name in a field, the allowed types, and the buttons "Cancel"
// and "Open" or "Save" (the default). A click on one of those buttons while the window is shown answers
// the run: the confirming one chooses the folder joined with the field's text. Otherwise the run answers the
// next step of the test script (ZindelAppKitScriptPanelAnswers): a chosen path answers NSModalResponseOK
// and becomes the filename; a cancel, or an empty script, answers NSModalResponseCancel and leaves filename
// nil. Each run records what the panel held.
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
    // Forgets the script and the record of shown panels.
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
    };
    ZINDEL_PLATFORM_API NSUInteger ZindelAppKitShownPanelCount();
    // False (and *out untouched) past the end or for a null out.
    ZINDEL_PLATFORM_API bool ZindelAppKitGetShownPanel(NSUInteger index, ZindelAppKitShownPanel* out);

} // extern "C"
