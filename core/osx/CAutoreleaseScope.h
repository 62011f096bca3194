// The scope of one call from the host into Cocoa code: the application environment and an autorelease pool.
#pragma once

#include "platform/objc/objc.h"

namespace Zindel::GUI::OSXGUIUtils
{

// Loads the application environment and opens a pool on the calling thread on construction; the pool is
// released, with everything autoreleased into it meanwhile, on destruction, also when an exception leaves
// the scope. Scopes nest; each must end on the thread that made it.
class CAutoreleaseScope
{
public:
    CAutoreleaseScope();
    CAutoreleaseScope(const CAutoreleaseScope&) = delete;
    CAutoreleaseScope& operator=(const CAutoreleaseScope&) = delete;
    ~CAutoreleaseScope();

private:
    id m_pool = nil;
};

} // namespace Zindel::GUI::OSXGUIUtils
