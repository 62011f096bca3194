// The image and context objects inside the Quartz stand-in.
#pragma once

#include "platform/CoreFoundation/CFRuntime.h"
#include "platform/Quartz/CGContext.h"

#include <cairo.h>

#include <memory>
#include <vector>

struct CGDataProvider final : Zindel::Platform::CF::CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kDataProviderTypeID;

    CGDataProvider(void* info, const void* data, size_t size, CGDataProviderReleaseDataCallback releaseData);
    ~CGDataProvider() override;

    void* const info;
    const void* const data;
    const size_t size;
    const CGDataProviderReleaseDataCallback releaseData;
};

// Pixels are premultiplied 0xAARRGGBB words, whatever depth the image reports: the image's own, or a data
// provider's memory read in place.
struct CGImage final : Zindel::Platform::CF::CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kImageTypeID;

    CGImage(size_t width, size_t height, size_t bitsPerPixel, std::vector<uint32_t> pixels);
    // Reads the provider's memory from `first` on, `wordsPerRow` (at least `width`) apart; retains the
    // provider.
    CGImage(size_t width, size_t height, size_t wordsPerRow, CGDataProviderRef provider,
            const uint32_t* first);
    ~CGImage() override;

    const size_t width;
    const size_t height;
    const size_t bitsPerPixel;
    const size_t wordsPerRow;
    const std::vector<uint32_t> ownPixels;
    const CGDataProviderRef provider;
    const uint32_t* const pixels;
    cairo_surface_t* const surface;
};

struct CGContext final : Zindel::Platform::CF::CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kContextTypeID;

    enum class EFormat
    {
        Grey8,
        RGB555,
        ARGB32,
    };

    struct SState
    {
        CGAffineTransform ctm;
        CGFloat fill[4];
        CGFloat stroke[4];
        CGFloat alpha;
        bool antialias;
    };

    CGContext(EFormat format, size_t width, size_t height, size_t bytesPerRow, uint8_t* data,
              std::unique_ptr<uint8_t[]> ownData);
    ~CGContext() override;

    size_t BitsPerPixel() const;
    size_t BitsPerComponent() const;

    // Around every drawing call: Begin brings Cairo up to date with the caller's memory (which others may
    // have written) and sets user space; End writes what Cairo drew back into the caller's memory.
    // Begin gives null when nothing can be drawn (a transform that cannot be inverted).
    cairo_t* Begin();
    void End();
    // Sets Cairo's matrix to the current transform; false when it cannot be inverted.
    bool SetUserSpace();

    const EFormat format;
    const size_t width;
    const size_t height;
    const size_t bytesPerRow;
    uint8_t* const data;
    const std::unique_ptr<uint8_t[]> ownData;
    // Cairo's pixels when the caller's memory cannot be drawn into in place.
    std::vector<uint32_t> shadow;
    cairo_surface_t* surface = nullptr;
    cairo_t* cairo = nullptr;

    SState state;
    std::vector<SState> saved;
    CGAffineTransform textMatrix;
};

namespace Zindel::Platform::CG
{

// Records the antialiasing of a drawing call for the test hook.
void NoteAntialias(bool antialias);

} // namespace Zindel::Platform::CG
