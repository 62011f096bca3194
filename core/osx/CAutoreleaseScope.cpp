// The scope of one call into Cocoa code: the application environment and an autorelease pool.
#include "core/osx/CAutoreleaseScope.h"

#include "platform/Foundation/Foundation.h"

namespace Zindel::GUI::OSXGUIUtils
{

CAutoreleaseScope::CAutoreleaseScope()
{
    NSApplicationLoad();
    const id pool = ZindelSend<id>(objc_getClass("NSAutoreleasePool"), sel_registerName("alloc"));
    m_pool = ZindelSend<id>(pool, sel_registerName("init"));
}

CAutoreleaseScope::~CAutoreleaseScope()
{
    ZindelSend<void>(m_pool, sel_registerName("release"));
}

} // namespace Zindel::GUI::OSXGUIUtils
