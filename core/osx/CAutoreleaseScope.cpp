// The scope of one call into Cocoa code, empty until the native layer provides the pool.
#include "core/osx/CAutoreleaseScope.h"

namespace Zindel::GUI::OSXGUIUtils
{

CAutoreleaseScope::CAutoreleaseScope() = default;

CAutoreleaseScope::~CAutoreleaseScope() = default;

} // namespace Zindel::GUI::OSXGUIUtils
