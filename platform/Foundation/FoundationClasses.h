// The builders of the Foundation classes, run once when the library loads, and helpers they share.
#pragma once

#include "platform/Foundation/Foundation.h"

namespace Zindel::Platform::Foundation
{

void AddRootMethods();
void BuildAutoreleasePoolClass();
void BuildStringClass();
void BuildNumberClass();
void BuildArrayClasses();

inline SEL Sel(const char* name)
{
    return sel_registerName(name);
}

// alloc, init and autorelease of a new instance of the class the message went to.
inline id NewAutoreleased(id cls)
{
    const id object = ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")), Sel("init"));
    return ZindelSend<id>(object, Sel("autorelease"));
}

} // namespace Zindel::Platform::Foundation
