// Notifications posted by name and delivered to the observers that asked for them, and the names of the
// notifications that views and windows post, with the selectors each class answers and their C++
// signatures.
//
// NSNotification : NSObject
//   -name                         id (id, SEL): an NSString
//   -object                       id (id, SEL): the sender, or nil
//   -userInfo                     id (id, SEL): always nil
//   -initWithName:object:userInfo: id (id, SEL, id name, id object, id userInfo): retains the name and
//                                 the object; the user info is dropped
//
// NSNotificationCenter : NSObject
//   +defaultCenter                id (id, SEL): the process's center, never released
//   -addObserver:selector:name:object:
//                                 void (id, SEL, id observer, SEL, id name, id object): the observer will
//                                 be sent the selector (void (id, SEL, id notification)) for each posting
//                                 of that name (nil: any name) by that object (nil: any sender). Neither
//                                 the observer nor the object is retained: remove the observer before it
//                                 goes. Nil observer or null selector: nothing.
//   -removeObserver:              void (id, SEL, id observer): every registration of the observer
//   -removeObserver:name:object:  void (id, SEL, id observer, id name, id object): the registrations that
//                                 match (nil name or object: any)
//   -postNotificationName:object: void (id, SEL, id name, id object): delivers synchronously, on the
//                                 posting thread, to the observers registered when it starts, in the order
//                                 they registered; an observer removed meanwhile is not sent it. Nil name:
//                                 nothing.
#pragma once

#include "platform/Foundation/Foundation.h"

extern "C"
{

    // NSString constants, valid for the process's life.
    ZINDEL_PLATFORM_API extern const id NSViewFrameDidChangeNotification;
    ZINDEL_PLATFORM_API extern const id NSWindowDidResizeNotification;
    ZINDEL_PLATFORM_API extern const id NSWindowWillCloseNotification;

} // extern "C"
