// Bitmaps over Quartz bitmap contexts: plain, shared, made for a depth, and views of contexts owned
// elsewhere.
#pragma once

#include "graphics/DIBPixelFormats.h"
#include "graphics/IBitmap.h"

namespace Zindel::Graphics
{

// One per native bitmap, shared by every bitmap object that shows it.
struct SNativeBitmapRecord
{
    CGContextRef context = nullptr;
    int count = 1;
};

class CBitmap : public virtual IBitmap
{
public:
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    CGContextRef GetNativeBitmap() const override;
    Zindel::Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    const void* GetBits() const override;
    void* GetBits() override;
    IDrawSurface* CreateSurface() const override;
    IDrawSurface* CreateSurface() override;
    void Clear() override;
    ISharedImage* CreateImage() const override;
    IRGBPixelAccess* CreatePixelAccess() const override;
    IRGBPixelAccess* CreatePixelAccess() override;
    ~CBitmap() override;

    // Takes the caller's reference to the context over (null leaves the bitmap empty).
    virtual void SetNativeBitmap(CGContextRef context);

    // A new zeroed bitmap of that size and the current depth; the current size, or a size of 0 or less,
    // leaves the bitmap empty.
    void Resize(const Zindel::Core::C2DSize& size);

protected:
    explicit CBitmap(SNativeBitmapRecord* record) : m_record(record) {}
    void ReleaseRecord();

    SNativeBitmapRecord* m_record;
};

class CSharedBitmap : public CBitmap, public virtual ISharedBitmap
{
public:
    // Takes the caller's reference to the context over.
    explicit CSharedBitmap(CGContextRef context);

    ISharedBitmap* Share() const override;
    ISharedBitmap* Share() override;
    int GetShareCount() const override;

protected:
    explicit CSharedBitmap(SNativeBitmapRecord* record) : CBitmap(record) {}
};

class CDIBBitmap : public CSharedBitmap
{
public:
    // Depths 1 and 8 give 8-bit grey, 16 gives 5-5-5, 24 and 32 give 32-bit; others leave it empty.
    CDIBBitmap(const Zindel::Core::C2DSize& size, int bitsPerPixel);

    int GetBitsPerPixel() const override;

private:
    mutable int m_bitsPerPixel;
};

// A view of a context that another object owns: its owner detaches it before destroying it.
class CBitmapAdapter : public CBitmap
{
public:
    explicit CBitmapAdapter(CGContextRef context);

    void SetNativeBitmap(CGContextRef context) override;
    // Forgets the context without freeing anything; the bitmap is empty afterwards.
    virtual CGContextRef DetachNativeBitmap();
};

template <class TIterator>
class TDIBPixelAccess : public IRGBPixelAccess
{
public:
    TDIBPixelAccess(void* bits, int width, int height) : m_bits(bits), m_width(width), m_height(height) {}

    CColor GetPixel(const Zindel::Core::C2DPoint& point) const override
    {
        return TIterator::Read(PixelAddress<TIterator>(m_bits, m_width, point.x, point.y));
    }
    void SetPixel(const Zindel::Core::C2DPoint& point, const CColor& color) override
    {
        TIterator::Write(PixelAddress<TIterator>(m_bits, m_width, point.x, point.y),
                         TIterator::Encode(color));
    }

private:
    void* m_bits;
    int m_width;
    int m_height;
};

} // namespace Zindel::Graphics
