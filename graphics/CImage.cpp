// Shared images and their record.
#include "graphics/CImage.h"

#include "graphics/QuartzUtilities.h"

namespace Zindel::Graphics
{

CImage::~CImage()
{
    // Each image object holds one count on the record. The notification runs before any deletion,
    // so listeners still see a live record holding count 0.
    --m_record->count;
    m_record->changedEvent.Notify();
    if (m_record->count == 0)
    {
        // The last object releases the native image and frees the record.
        ReleaseNativeObject(m_record->image);
        delete m_record;
    }
}

CGImageRef CImage::GetNativeImage() const
{
    return m_record->image;
}
CGImageRef CImage::GetNativeImage()
{
    return m_record->image;
}
Zindel::Core::C2DSize CImage::GetSize() const
{
    return GetImageSize(m_record->image);
}
int CImage::GetBitsPerPixel() const
{
    return GetImageBitsPerPixel(m_record->image);
}

CSharedImage::CSharedImage(CGImageRef image) : CImage(new SNativeImageRecord)
{
    // A new record starts at count 1, which belongs to this object.
    m_record->image = image;
}

CSharedImage::CSharedImage(SNativeImageRecord* record) : CImage(record)
{
    // Joining an existing record adds this object's count to it.
    ++m_record->count;
    m_record->changedEvent.Notify();
}

ISharedImage* CSharedImage::Share()
{
    // The caller owns the new object and deletes it to give the share back; both overloads do the
    // same thing.
    return new CSharedImage(m_record);
}
ISharedImage* CSharedImage::Share() const
{
    return new CSharedImage(m_record);
}
int CSharedImage::GetShareCount() const
{
    // The count is the number of image objects alive on this record, the cache's own included.
    return m_record->count;
}

} // namespace Zindel::Graphics
