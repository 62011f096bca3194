// The cache of images and mouse-mask bitmaps loaded from files, each file loaded once and shared.
#pragma once

#include "core/string/CCharString.h"
#include "core/utilities/CCharStringHash.h"
#include "graphics/IBitmap.h"
#include "graphics/IImage.h"

#include <memory>
#include <unordered_map>

namespace Zindel::Graphics
{

// Every result is a new reference owned by the caller, who deletes it to give it back. A failed load is
// cached as null and not tried again until a purge of everything. GUI thread only.
class CGraphicResourcesManager
{
public:
    CGraphicResourcesManager() = default;
    CGraphicResourcesManager(const CGraphicResourcesManager&) = delete;
    CGraphicResourcesManager& operator=(const CGraphicResourcesManager&) = delete;
    virtual ~CGraphicResourcesManager();

    // Null for an empty or null path and for a file that is not a readable image.
    ISharedImage* GetImage(const char* path);
    // The image with the mask image's luminance as its alpha, cached under "file<+>mask". A null or empty
    // mask path is the plain image; a mask that cannot be read gives the plain image and caches nothing
    // under the combined key, so the next call tries again.
    ISharedImage* GetImage(const char* path, const char* maskPath);
    // An 8-bit grey bitmap of the image file (a mouse mask); the image enters the image cache too. A file
    // that is not an image gives null and caches no bitmap entry.
    ISharedBitmap* GetBitmap(const char* path);
    // all: frees every entry, cached failures included. Otherwise frees only what nobody else shares.
    void Purge(bool all);

    int GetImageEntryCount() const { return static_cast<int>(m_images.size()); }
    int GetBitmapEntryCount() const { return static_cast<int>(m_bitmaps.size()); }

private:
    template <class T>
    using TMap = std::unordered_map<Core::CCharString, std::unique_ptr<T>, CoreUtilities::CCharStringHash,
                                    CoreUtilities::CCharStringEquals>;

    TMap<ISharedBitmap> m_bitmaps;
    TMap<ISharedImage> m_images;
};

} // namespace Zindel::Graphics
