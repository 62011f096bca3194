// Window levels by name.
#pragma once

#include "platform/CoreFoundation/CFBase.h"

extern "C"
{

    using CGWindowLevel = int32_t;
    using CGWindowLevelKey = int32_t;
    enum : CGWindowLevelKey
    {
        kCGBaseWindowLevelKey = 0,
        kCGNormalWindowLevelKey = 4,
        kCGFloatingWindowLevelKey = 5,
        kCGModalPanelWindowLevelKey = 8,
        kCGScreenSaverWindowLevelKey = 13,
    };

    // The level of a key; keys without a level of their own give the normal level, 0.
    ZINDEL_PLATFORM_API CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key);

} // extern "C"
