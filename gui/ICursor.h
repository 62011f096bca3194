// The mouse cursor of a widget: a native cursor that can be cloned and handed around.
#pragma once

namespace Zindel::GUI
{

class ICursor
{
public:
    // The native cursor (a CoreFoundation object), null when none.
    virtual const void* GetNativeCursor() const = 0;
    virtual void* GetNativeCursor() = 0;
    // A new cursor sharing the native cursor; the caller owns it.
    virtual ICursor* Clone() const = 0;
    virtual ICursor* Clone() = 0;
    virtual ~ICursor() = default;
};

} // namespace Zindel::GUI
