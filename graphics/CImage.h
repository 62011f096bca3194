// Images sharing one record of a native image, counted by the image objects that show it.
#pragma once

#include "core/events/CEventProvider.h"
#include "graphics/IImage.h"

namespace Zindel::Graphics
{

struct SNativeImageRecord
{
    // Notified after every change of the count.
    Zindel::Core::CEventProvider changedEvent;
    CGImageRef image = nullptr;
    int count = 1;
};

class CImage : public virtual IImage
{
public:
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    CGImageRef GetNativeImage() const override;
    CGImageRef GetNativeImage() override;
    Zindel::Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    ~CImage() override;

protected:
    explicit CImage(SNativeImageRecord* record) : m_record(record) {}

    SNativeImageRecord* m_record;
};

class CSharedImage : public CImage, public virtual ISharedImage
{
public:
    // Takes the caller's reference to the image over (may be null).
    explicit CSharedImage(CGImageRef image);

    ISharedImage* Share() override;
    ISharedImage* Share() const override;
    int GetShareCount() const override;

private:
    explicit CSharedImage(SNativeImageRecord* record);
};

} // namespace Zindel::Graphics
