// The Foundation framework: its scalar types, NSApplicationLoad, the classes it adds to the run time and
// the selectors each answers with their C++ signatures, and the test hooks of the autorelease pools.
//
// The classes exist as soon as the library is loaded. Send their messages with the types given here,
// for example ZindelSend<id>(objc_getClass("NSString"), sel_registerName("stringWithUTF8String:"),
// (const char*)"text"). Where Cocoa raises an exception (a nil text, an index out of range) these
// classes answer nil, 0 or NO, or do nothing, as each line says.
//
// NSObject (the root, from the run time) gains:
//   -autorelease                 id (id, SEL): puts the receiver in the calling thread's innermost pool
//   -isEqual:                    BOOL (id, SEL, id): identity (NSString and NSNumber compare values)
//
// NSAutoreleasePool : NSObject
//   +alloc, -init                 id (id, SEL): init pushes the pool on the calling thread's stack
//   -drain, -release              void (id, SEL): releases each object once per autorelease, first draining
//                                 the pools above it on the stack (those stay allocated until their owner
//                                 releases them), then destroys the pool
//   -autorelease, -retain         id (id, SEL): do nothing and answer the pool (a pool is never pooled)
//   A pool must be released on its own thread. When a thread ends, the pools it left open are drained and
//   destroyed. An object autoreleased while the thread has no pool is kept (not released early, which
//   would leave the caller a dangling object) and released when the thread ends; the main thread's are
//   kept for the process's life.
//
// NSString : NSObject, immutable UTF-8 text (a CFString inside)
//   +string                       id (id, SEL): an empty string, autoreleased
//   +stringWithUTF8String:        id (id, SEL, const char*): autoreleased; nil for null or invalid UTF-8
//   -init                         id (id, SEL): the empty string
//   -initWithUTF8String:          id (id, SEL, const char*): nil (the receiver released) for null or
//                                 invalid UTF-8
//   -UTF8String                   const char* (id, SEL): valid while the string lives
//   -length                       NSUInteger (id, SEL): in UTF-16 code units
//   -characterAtIndex:            unichar (id, SEL, NSUInteger): the UTF-16 unit; 0 out of range
//   -isEqualToString:             BOOL (id, SEL, id): same text; NO for nil
//
// NSNumber : NSObject, an int, a double or a BOOL
//   +numberWithInt:               id (id, SEL, int), autoreleased
//   +numberWithDouble:            id (id, SEL, double), autoreleased
//   +numberWithBool:              id (id, SEL, BOOL), autoreleased
//   -intValue                     int (id, SEL): a double is truncated, and clamped to int's range (NaN: 0)
//   -doubleValue                  double (id, SEL)
//   -floatValue                   float (id, SEL)
//   -boolValue                    BOOL (id, SEL): YES for any value but 0
//   -isEqualToNumber:             BOOL (id, SEL, id): same numeric value (YES equals 1, 2 equals 2.0); NO
//                                 for nil
//
// NSArray : NSObject, elements retained while held and released when removed or with the array
//   +array                        id (id, SEL): empty, autoreleased (an NSMutableArray when sent to it)
//   +arrayWithObject:             id (id, SEL, id): autoreleased; empty for nil
//   -count                        NSUInteger (id, SEL)
//   -objectAtIndex:               id (id, SEL, NSUInteger): nil out of range
//   -indexOfObject:               NSUInteger (id, SEL, id): the first element that isEqual: it; NSNotFound
//   -containsObject:              BOOL (id, SEL, id)
// NSMutableArray : NSArray
//   -initWithCapacity:            id (id, SEL, NSUInteger): an empty array (the capacity is a hint)
//   -addObject:                   void (id, SEL, id): nil is not added
//   -insertObject:atIndex:        void (id, SEL, id, NSUInteger): nothing for nil or an index above count
//   -removeObjectAtIndex:         void (id, SEL, NSUInteger): nothing out of range
//   -removeObject:                void (id, SEL, id): every element that isEqual: it
#pragma once

#include "platform/CoreFoundation/CFString.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

#include <climits>

using NSInteger = long;
using NSUInteger = unsigned long;
using unichar = unsigned short;

constexpr NSInteger NSNotFound = LONG_MAX;

// The folders NSSearchPathForDirectoriesInDomains knows. Only the user's library folder is found: it is
// "<HOME>/Library" (or "~/Library" without tilde expansion), HOME read at each call; an unset or empty
// HOME, another folder or a mask without the user domain give an empty array.
using NSSearchPathDirectory = NSUInteger;
using NSSearchPathDomainMask = NSUInteger;
enum : NSUInteger
{
    NSLibraryDirectory = 5,
    NSUserDomainMask = 1,
};

extern "C"
{

    // Makes sure the Foundation classes exist (they do once the library is loaded) and answers YES.
    // Any number of calls, from any thread.
    ZINDEL_PLATFORM_API BOOL NSApplicationLoad();

    // Test hooks, for the calling thread: how many pools are open, how many objects wait in them to be
    // released, and how many were autoreleased while no pool was open.
    ZINDEL_PLATFORM_API long ZindelNSAutoreleasePoolDepth();
    ZINDEL_PLATFORM_API long ZindelNSAutoreleasePendingCount();
    ZINDEL_PLATFORM_API long ZindelNSAutoreleaseUnpooledCount();

    // The CFString inside an NSString, not retained (valid while the NSString lives); null for anything
    // else.
    ZINDEL_PLATFORM_API CFStringRef ZindelNSStringGetCFString(id string);
    // A string constant of the frameworks (a notification name): it lives as long as the process and
    // is not counted among the live objects; null for a null text or one that is not UTF-8.
    ZINDEL_PLATFORM_API id ZindelNSStringMakeConstant(const char* text);

    // An autoreleased NSArray of NSStrings (see NSLibraryDirectory above).
    ZINDEL_PLATFORM_API id NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                               NSSearchPathDomainMask domains,
                                                               BOOL expandTilde);

} // extern "C"
