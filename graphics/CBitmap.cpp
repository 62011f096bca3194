// Bitmaps: the shared record of a native bitmap, its pixel memory, and the bitmap classes over it.
#include "graphics/CBitmap.h"

#include "graphics/CBitmapSurface.h"
#include "graphics/CImage.h"
#include "graphics/QuartzUtilities.h"

#include <cstring>

namespace Zindel::Graphics
{

namespace
{

SNativeBitmapRecord* NewRecord(CGContextRef context)
{
    // A record starts with a count of 1, owned by the one bitmap object it is made for.
    auto* record = new SNativeBitmapRecord;
    record->context = context;
    return record;
}

// Bytes that Clear zeroes: the native strides of the four formats.
size_t ByteCount(int bitsPerPixel, const Zindel::Core::C2DSize& size)
{
    size_t rowBytes = 0;
    switch (bitsPerPixel)
    {
    case 8:
        // The 8- and 24-bit strides are taken as the iterators give them; the 16-bit one is scaled
        // by 2.
        rowBytes = CDIB8MonoIterator::Stride(size.width);
        break;
    case 16:
        rowBytes = 2 * static_cast<size_t>(CDIB16BGRIterator::Stride(size.width));
        break;
    case 24:
        rowBytes = CDIB24BGRIterator::Stride(size.width);
        break;
    case 32:
        rowBytes = 4 * static_cast<size_t>(size.width);
        break;
    default:
        // Any other depth zeroes no bytes, so Clear leaves such a bitmap unchanged.
        return 0;
    }
    // Example: 32 bits, 10 by 3 pixels: 40 row bytes times 3 rows = 120 bytes.
    return rowBytes * static_cast<size_t>(size.height);
}

} // namespace

CBitmap::~CBitmap()
{
    ReleaseRecord();
}

void CBitmap::ReleaseRecord()
{
    if (!m_record)
    {
        return;
    }
    // The last owner frees the pixel memory, after the context that draws into it has gone.
    uint8_t* memory =
        m_record->count == 1 ? static_cast<uint8_t*>(GetBitmapContextData(m_record->context)) : nullptr;
    // The data pointer was read while the context still existed; the count drops for every owner,
    // but only the last one releases the context and deletes the record.
    if (--m_record->count == 0)
    {
        ReleaseNativeObject(m_record->context);
        delete m_record;
    }
    // Cleared before the memory is freed, so this object never keeps a pointer to a record it no
    // longer shares.
    m_record = nullptr;
    delete[] memory;
}

void CBitmap::SetNativeBitmap(CGContextRef context)
{
    ReleaseRecord();
    // The old record is given up first, so other sharers keep the old bitmap while this object
    // starts a fresh, unshared record.
    m_record = NewRecord(context);
}

CGContextRef CBitmap::GetNativeBitmap() const
{
    return m_record ? m_record->context : nullptr;
}

Zindel::Core::C2DSize CBitmap::GetSize() const
{
    return GetBitmapContextSize(GetNativeBitmap());
}

int CBitmap::GetBitsPerPixel() const
{
    return GetBitmapContextBitsPerPixel(GetNativeBitmap());
}

const void* CBitmap::GetBits() const
{
    return GetBitmapContextData(GetNativeBitmap());
}

void* CBitmap::GetBits()
{
    return GetBitmapContextData(GetNativeBitmap());
}

IDrawSurface* CBitmap::CreateSurface() const
{
    CGContextRef context = GetNativeBitmap();
    if (!context)
    {
        return nullptr;
    }
    // The surface takes the context over, so an extra reference is added for it and the bitmap
    // keeps its own.
    CFRetain(context);
    return CreateBitmapSurface(context);
}

IDrawSurface* CBitmap::CreateSurface()
{
    return static_cast<const CBitmap*>(this)->CreateSurface();
}

void CBitmap::Clear()
{
    if (void* bits = GetBits())
    {
        std::memset(bits, 0, ByteCount(GetBitsPerPixel(), GetSize()));
    }
}

ISharedImage* CBitmap::CreateImage() const
{
    CGContextRef context = GetNativeBitmap();
    // Quartz makes the image from the pixels as they are now; drawing into the bitmap afterwards
    // does not change it.
    return context ? new CSharedImage(CGBitmapContextCreateImage(context)) : nullptr;
}

IRGBPixelAccess* CBitmap::CreatePixelAccess() const
{
    // The access holds a raw pointer to this memory, so it is valid only until the next Resize,
    // SetNativeBitmap or destruction of the last owner.
    void* bits = GetBitmapContextData(GetNativeBitmap());
    if (!bits)
    {
        return nullptr;
    }
    const Zindel::Core::C2DSize size = GetSize();
    switch (GetBitsPerPixel())
    {
    case 8:
        return new TDIBPixelAccess<CDIB8MonoIterator>(bits, size.width, size.height);
    case 16:
        return new TDIBPixelAccess<CDIB16BGRIterator>(bits, size.width, size.height);
    case 24:
        return new TDIBPixelAccess<CDIB24BGRIterator>(bits, size.width, size.height);
    case 32:
        return new TDIBPixelAccess<CDIB32BGRIterator>(bits, size.width, size.height);
    default:
        return nullptr;
    }
}

IRGBPixelAccess* CBitmap::CreatePixelAccess()
{
    return static_cast<const CBitmap*>(this)->CreatePixelAccess();
}

void CBitmap::Resize(const Zindel::Core::C2DSize& size)
{
    // The depth is read before SetNativeBitmap drops the old record. Example: a 100 by 50 bitmap
    // asked for 200 by 50 gets a new context at its old depth; asked for 100 by 50 again, it
    // becomes empty.
    if (size != GetSize() && size.width > 0 && size.height > 0)
    {
        SetNativeBitmap(CreateFlippedBitmapContext(size, GetBitsPerPixel()));
    }
    else
    {
        SetNativeBitmap(nullptr);
    }
}

CSharedBitmap::CSharedBitmap(CGContextRef context) : CBitmap(NewRecord(context)) {}

ISharedBitmap* CSharedBitmap::Share() const
{
    // All copies share one record: the count rises here and falls in each copy's ReleaseRecord,
    // which is why Share works through const.
    ++m_record->count;
    return new CSharedBitmap(m_record);
}

ISharedBitmap* CSharedBitmap::Share()
{
    return static_cast<const CSharedBitmap*>(this)->Share();
}

int CSharedBitmap::GetShareCount() const
{
    // The number of objects sharing the record, this one included.
    return m_record->count;
}

CDIBBitmap::CDIBBitmap(const Zindel::Core::C2DSize& size, int bitsPerPixel)
    : CSharedBitmap(NewRecord(CreateFlippedBitmapContext(size, bitsPerPixel))), m_bitsPerPixel(bitsPerPixel)
{
}

int CDIBBitmap::GetBitsPerPixel() const
{
    if (CGContextRef context = GetNativeBitmap())
    {
        // The context's real depth wins over the requested one, for instance 32 for a request of
        // 24; with no context, the last known depth is kept, which Resize relies on.
        m_bitsPerPixel = GetBitmapContextBitsPerPixel(context);
    }
    return m_bitsPerPixel;
}

CBitmapAdapter::CBitmapAdapter(CGContextRef context) : CBitmap(NewRecord(context)) {}

void CBitmapAdapter::SetNativeBitmap(CGContextRef context)
{
    // Replacing the context drops the record through ReleaseRecord, which releases any context it
    // still holds and frees its memory, so a borrowed context has to be detached first.
    CBitmap::SetNativeBitmap(context);
}

CGContextRef CBitmapAdapter::DetachNativeBitmap()
{
    CGContextRef context = m_record->context;
    // The record stays with a count of 1 but holds no context, so the later ReleaseRecord finds no
    // memory to free.
    m_record->context = nullptr;
    return context;
}

} // namespace Zindel::Graphics
