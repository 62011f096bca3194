// The image and mask caches: one load per file, shared references handed out, failures remembered.
#include "graphics/CGraphicResourcesManager.h"

#include "graphics/CBitmap.h"
#include "graphics/CImage.h"
#include "graphics/CImageCatalog.h"
#include "graphics/QuartzUtilities.h"

#include <string>
#include <vector>

namespace Zindel::Graphics
{

namespace
{

bool IsEmpty(const char* text)
{
    // A null pointer and "" are both treated as no path.
    return text == nullptr || *text == '\0';
}

// Frees the entries that only the cache still holds; collected first, erased afterwards.
template <class TMap>
void PurgeUnshared(TMap& map)
{
    std::vector<typename TMap::key_type> unshared;
    for (const auto& [key, value] : map)
    {
        // A count of 1 means only the cache's own object still holds the record. Null entries,
        // which are remembered failures, are never collected here.
        if (value != nullptr && value->GetShareCount() == 1)
        {
            unshared.push_back(key);
        }
    }
    for (const auto& key : unshared)
    {
        // Erasing destroys the cache's object, which gives back its share.
        map.erase(key);
    }
}

} // namespace

CGraphicResourcesManager::~CGraphicResourcesManager() = default;

ISharedImage* CGraphicResourcesManager::GetImage(const char* path)
{
    if (IsEmpty(path))
    {
        return nullptr;
    }
    const Core::CCharString key(path);
    const auto found = m_images.find(key);
    if (found != m_images.end())
    {
        // A cached null is a remembered failure, so the file is not read again. Otherwise the
        // caller gets a new share of the cached record.
        return found->second != nullptr ? found->second->Share() : nullptr;
    }
    CGImageRef native = LoadImageFile(path);
    if (native == nullptr)
    {
        // The failure is cached as null under the path.
        m_images.emplace(key, nullptr);
        return nullptr;
    }
    // The cached object takes over the native image with a count of 1. Share raises it to 2, and
    // it drops back to 1 when the caller deletes the result.
    auto image = std::make_unique<CSharedImage>(native);
    ISharedImage* result = image->Share();
    m_images.emplace(key, std::move(image));
    return result;
}

ISharedImage* CGraphicResourcesManager::GetImage(const char* path, const char* maskPath)
{
    if (IsEmpty(maskPath))
    {
        return GetImage(path);
    }
    if (IsEmpty(path))
    {
        return nullptr;
    }
    // For example, "a.png" with mask "m.png" is cached under "a.png<+>m.png", apart from the plain
    // "a.png" entry.
    const Core::CCharString key((std::string(path) + "<+>" + maskPath).c_str());
    const auto found = m_images.find(key);
    if (found != m_images.end())
    {
        return found->second != nullptr ? found->second->Share() : nullptr;
    }
    // The plain image goes through the path's own cache entry. Holding it in a unique_ptr gives
    // this temporary share back on every return except where it is released to the caller.
    std::unique_ptr<ISharedImage> image(GetImage(path));
    if (image == nullptr)
    {
        // A missing plain image is remembered under the combined key as well.
        m_images.emplace(key, nullptr);
        return nullptr;
    }
    std::unique_ptr<ISharedImage> mask(GetImage(maskPath));
    if (mask == nullptr)
    {
        return image.release();
    }
    // The combined image is a new object that the cache keeps. The plain image and mask shares are
    // given back when this call returns.
    std::unique_ptr<ISharedImage> masked(CreateMaskedImage(*image, *mask));
    if (masked == nullptr)
    {
        // The two could not be combined (no pixels to read); like a missing mask, the plain image stands.
        return image.release();
    }
    ISharedImage* result = masked->Share();
    m_images.emplace(key, std::move(masked));
    return result;
}

ISharedBitmap* CGraphicResourcesManager::GetBitmap(const char* path)
{
    if (IsEmpty(path))
    {
        return nullptr;
    }
    const Core::CCharString key(path);
    const auto found = m_bitmaps.find(key);
    if (found != m_bitmaps.end())
    {
        return found->second != nullptr ? found->second->Share() : nullptr;
    }
    // The image comes through the image cache, so the file is read once even when it is asked for
    // as both an image and a bitmap.
    std::unique_ptr<ISharedImage> image(GetImage(path));
    if (image == nullptr)
    {
        return nullptr;
    }
    auto bitmap = std::make_unique<CDIBBitmap>(image->GetSize(), 1);
    // The whole image is drawn at the bitmap's origin; the bitmap has the image's size.
    DrawImageToBitmap(*image, *bitmap, Core::C2DPoint(0, 0));
    ISharedBitmap* result = bitmap->Share();
    m_bitmaps.emplace(key, std::move(bitmap));
    return result;
}

void CGraphicResourcesManager::Purge(bool all)
{
    if (all)
    {
        // This also drops remembered failures, so failed paths are tried again on the next
        // request.
        m_bitmaps.clear();
        m_images.clear();
        return;
    }
    PurgeUnshared(m_bitmaps);
    PurgeUnshared(m_images);
}

} // namespace Zindel::Graphics
