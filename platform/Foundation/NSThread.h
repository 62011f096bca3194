// Threads, run loops and cross-thread performs of the Foundation stand-in, with the selectors each class
// answers and their C++ signatures.
//
// NSThread : NSObject, one per thread that asked for it, over that thread's CFRunLoop
//   +currentThread                id (id, SEL): the calling thread's object, kept while the thread runs
//   +mainThread                   id (id, SEL): the process main thread's, from any thread
//   +isMainThread                 BOOL (id, SEL): whether the calling thread is the main thread
//   -isMainThread                 BOOL (id, SEL)
//   A thread's object stays valid while someone retains it after the thread ended; performs to it then
//   do nothing.
//
// NSRunLoop : NSObject
//   +currentRunLoop               id (id, SEL): the calling thread's, not owned by the caller
//   +mainRunLoop                  id (id, SEL)
//   -getCFRunLoop                 CFRunLoopRef (id, SEL): not owned by the caller
//
// NSObject gains:
//   -performSelector:onThread:withObject:waitUntilDone:
//                                 void (id, SEL, SEL, id thread, id object, BOOL wait): sends the selector
//                                 to the receiver on the thread's run loop, in the common modes, with the
//                                 object as its argument (a method without an argument is sent none). The
//                                 receiver and the object are retained until it ran. With YES the caller
//                                 waits until it ran, and on the thread itself it runs at once; with NO it
//                                 is queued, also on the thread itself. A thread that ends before it ran
//                                 releases a waiting caller without running it. Nil or a non-thread does
//                                 nothing.
#pragma once

#include "platform/CoreFoundation/CFRunLoop.h"
#include "platform/Foundation/Foundation.h"
