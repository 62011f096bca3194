// Read-only pictures held as Quartz images and shared by reference count.
#pragma once

#include "core/geometry/C2DSize.h"
#include "platform/Quartz/CGImage.h"

namespace Zindel::Graphics
{

class IImage
{
public:
    // Not owned by the caller.
    virtual CGImageRef GetNativeImage() const = 0;
    virtual CGImageRef GetNativeImage() = 0;
    virtual Zindel::Core::C2DSize GetSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;
    virtual ~IImage() = default;
};

class ISharedImage : public virtual IImage
{
public:
    // A new image over the same native image, one more reference, owned by the caller.
    virtual ISharedImage* Share() = 0;
    virtual ISharedImage* Share() const = 0;
    virtual int GetShareCount() const = 0;
};

} // namespace Zindel::Graphics
