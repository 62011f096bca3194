// The levels of the named window layers.
#include "platform/Quartz/CGWindowLevel.h"

CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key)
{
    switch (key)
    {
    case kCGBaseWindowLevelKey:
        // This is the lowest int32_t, written this way because the literal 2147483648 does not fit
        // an int before negation.
        return -2147483647 - 1;
    case kCGFloatingWindowLevelKey:
        return 3;
    case kCGModalPanelWindowLevelKey:
        return 8;
    case kCGScreenSaverWindowLevelKey:
        return 1000;
    default:
        return 0;
    }
}
