// Installing the Foundation classes when the library loads, the root class's additions and
// NSApplicationLoad.
#include "platform/Foundation/Foundation.h"
#include "platform/Foundation/FoundationClasses.h"

#include <mutex>

namespace Zindel::Platform::Foundation
{

namespace
{

BOOL IsEqual(id self, SEL, id other)
{
    return self == other ? YES : NO;
}

void Install()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       AddRootMethods();
                       BuildAutoreleasePoolClass();
                       BuildStringClass();
                       BuildNumberClass();
                       BuildArrayClasses();
                   });
}

// Cocoa's classes are there before any code of the process runs; ours are there once the library is.
const bool g_installed = (Install(), true);

} // namespace

void AddRootMethods()
{
    class_addMethod(objc_getClass("NSObject"), Sel("isEqual:"), ZindelIMP(&IsEqual), "c@:@");
}

} // namespace Zindel::Platform::Foundation

BOOL NSApplicationLoad()
{
    Zindel::Platform::Foundation::Install();
    return YES;
}
