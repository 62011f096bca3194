// The scope of one call from the host into Cocoa code: the application environment and an autorelease pool.
#pragma once

namespace Zindel::GUI::OSXGUIUtils
{

// Loads the application environment and opens a pool on construction; the pool is released on
// destruction, also when an exception leaves the scope. Without the native layer there is no pool, and
// the scope does nothing.
class CAutoreleaseScope
{
public:
    CAutoreleaseScope();
    CAutoreleaseScope(const CAutoreleaseScope&) = delete;
    CAutoreleaseScope& operator=(const CAutoreleaseScope&) = delete;
    ~CAutoreleaseScope();
};

} // namespace Zindel::GUI::OSXGUIUtils
