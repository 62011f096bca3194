// The basic types of the Objective-C run time: objects, classes, selectors, implementations and BOOL.
#pragma once

#include "platform/CoreFoundation/MacTypes.h"

#include <cstddef>

struct objc_object;
struct objc_class;
struct objc_selector;
struct objc_ivar;
struct objc_method;

// Every object, a class included, is a CoreFoundation object: CFRetain and CFRelease work on it.
using id = objc_object*;
using Class = objc_class*;
// One value per selector name, so selectors compare by pointer.
using SEL = const objc_selector*;
using Ivar = const objc_ivar*;
using Method = const objc_method*;
// Only the address of an implementation; it is called through the function type of its method.
using IMP = void (*)();
using BOOL = signed char;

constexpr BOOL YES = 1;
constexpr BOOL NO = 0;
constexpr std::nullptr_t nil = nullptr;
constexpr std::nullptr_t Nil = nullptr;
