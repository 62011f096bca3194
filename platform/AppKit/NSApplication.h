// The application object NSApp and its modal runs of a window, with the run-loop mode they pump.
#pragma once

#include "platform/AppKit/NSAlert.h"

enum : NSModalResponse
{
    NSModalResponseStop = -1000,
    NSModalResponseAbort = -1001,
    NSModalResponseContinue = -1002,
};

// NSApplication (subclass of NSResponder); one instance, made when the library loads.
//   +sharedApplication                 id (id, SEL): NSApp
//   NSModalResponse runModalForWindow: (id, SEL, id window)
//        Makes the window key and orders it front, then pumps the calling thread's run loop in
//        NSModalPanelRunLoopMode (a common mode of that run loop from then on, so performs queued in the
//        common modes, such as performSelector:onThread:..., are served) until the run is stopped or
//        aborted; answers the code it was stopped with. The window is retained while the run lasts. Runs
//        nest: the stop messages end the innermost one. NSModalResponseAbort at once for nil or an object
//        that is not a window.
//   void stopModal                     (id, SEL): the innermost run ends with NSModalResponseStop once the
//                                      code now running returns; nothing when no run is going on
//   void stopModalWithCode:            (id, SEL, NSModalResponse): the same with the code
//   void abortModal                    (id, SEL): the same with NSModalResponseAbort; from any thread
//   id   modalWindow                   (id, SEL): the window of the innermost run, or nil
// The stop messages may come from any thread.

extern "C"
{

    // The application object, valid once the library is loaded.
    ZINDEL_PLATFORM_API extern const id NSApp;
    // An NSString constant, valid for the process's life.
    ZINDEL_PLATFORM_API extern const id NSModalPanelRunLoopMode;

} // extern "C"
