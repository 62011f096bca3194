// Tests of the image and mask cache: one load per file, shared references, remembered failures, purges.
#include "graphics/CGraphicResourcesManager.h"

#include "support/CTempFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

using namespace Zindel::Graphics;

namespace
{

// Each test gets its own folder of written files and its own cache. The cache is declared after
// the folder, so it is destroyed first.
class ResourceCache : public testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.GetPath().empty()); }

    // A 3 x 2 colour image.
    std::string WriteImage(const char* name) const
    {
        // Six RGB pixels of three bytes each: exactly what PNG_FORMAT_RGB with the default stride
        // reads for a 3 x 2 image.
        const uint8_t rgb[3 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 3;
        image.height = 2;
        image.format = PNG_FORMAT_RGB;
        const std::string path = m_folder.Join(name);
        EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb, 0, nullptr));
        return path;
    }
    // A file that exists under an image name but holds text, so it cannot be decoded.
    std::string WriteText(const char* name) const
    {
        const std::string path = m_folder.Join(name);
        std::FILE* file = std::fopen(path.c_str(), "w");
        std::fputs("not an image", file);
        std::fclose(file);
        return path;
    }

    CTempFolder m_folder;
    CGraphicResourcesManager m_cache;
};

} // namespace

TEST_F(ResourceCache, TwoRequestsShareOneLoadUntilPurged)
{
    const std::string path = WriteImage("knob.png");
    std::unique_ptr<ISharedImage> first(m_cache.GetImage(path.c_str()));
    std::unique_ptr<ISharedImage> second(m_cache.GetImage(path.c_str()));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(first->GetNativeImage(), second->GetNativeImage()) << "decoded once";
    // Three references to the same decoded image: the cache's own entry and one for each caller.
    EXPECT_EQ(3, first->GetShareCount()) << "the cache and two callers";

    // A partial purge drops only entries no caller still holds, so this entry survives until both
    // references are reset.
    m_cache.Purge(false);
    EXPECT_EQ(1, m_cache.GetImageEntryCount()) << "still shared";
    first.reset();
    second.reset();
    m_cache.Purge(false);
    EXPECT_EQ(0, m_cache.GetImageEntryCount());
}

TEST_F(ResourceCache, AFailedLoadIsRememberedUntilEverythingIsPurged)
{
    // The path is requested before its file exists, so the first load fails.
    const std::string path = m_folder.Join("late.png");
    EXPECT_EQ(nullptr, m_cache.GetImage(path.c_str()));
    WriteImage("late.png");
    // Writing the file afterwards does not help, because the cached failure is returned and the
    // disk is not read again. Purge(false) keeps the failure; only Purge(true) lets the next
    // request load the file.
    EXPECT_EQ(nullptr, m_cache.GetImage(path.c_str())) << "the file is not read again";
    m_cache.Purge(false);
    EXPECT_EQ(nullptr, m_cache.GetImage(path.c_str())) << "a partial purge keeps failures";
    m_cache.Purge(true);
    std::unique_ptr<ISharedImage> image(m_cache.GetImage(path.c_str()));
    EXPECT_NE(nullptr, image);
}

TEST_F(ResourceCache, BadPathsAndFilesGiveNull)
{
    const std::string text = WriteText("notes.png");
    // Null, empty and undecodable paths are each tried for the plain image, the image with a mask
    // and the bitmap. The text file also serves as an undecodable mask.
    for (const char* path : {static_cast<const char*>(nullptr), "", text.c_str()})
    {
        SCOPED_TRACE(path == nullptr ? "null" : path);
        EXPECT_EQ(nullptr, m_cache.GetImage(path));
        EXPECT_EQ(nullptr, m_cache.GetImage(path, text.c_str()));
        EXPECT_EQ(nullptr, m_cache.GetBitmap(path));
    }
    // The bitmap cache stays empty after these failed bitmap requests.
    EXPECT_EQ(0, m_cache.GetBitmapEntryCount()) << "a failed bitmap is not cached as a bitmap";
}

TEST_F(ResourceCache, AMissingMaskGivesThePlainImageAndIsRetried)
{
    const std::string path = WriteImage("button.png");
    const std::string mask = m_folder.Join("mask.png");
    std::unique_ptr<ISharedImage> plain(m_cache.GetImage(path.c_str()));

    // Requested twice with a missing mask, the call returns the plain image both times rather than
    // null.
    for (int i = 0; i < 2; ++i)
    {
        std::unique_ptr<ISharedImage> image(m_cache.GetImage(path.c_str(), mask.c_str()));
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(plain->GetNativeImage(), image->GetNativeImage());
    }
    // An empty mask path also gives the plain image.
    std::unique_ptr<ISharedImage> noMask(m_cache.GetImage(path.c_str(), ""));
    EXPECT_EQ(plain->GetNativeImage(), noMask->GetNativeImage());
    // The plain image and the failed mask: nothing under the combined key.
    EXPECT_EQ(2, m_cache.GetImageEntryCount());

    // The mask file's own failure stays cached like any other until everything is purged; the combined
    // key, never cached, is then built.
    WriteImage("mask.png");
    // Writing the mask file is not enough while its failure is cached. The full purge clears that
    // failure, so the combined request loads the mask and builds a new image.
    m_cache.Purge(true);
    std::unique_ptr<ISharedImage> masked(m_cache.GetImage(path.c_str(), mask.c_str()));
    ASSERT_NE(nullptr, masked);
    EXPECT_NE(plain->GetNativeImage(), masked->GetNativeImage()) << "the mask was applied";
    EXPECT_EQ(3, m_cache.GetImageEntryCount()) << "image, mask and the combined key";
}

TEST_F(ResourceCache, ABitmapOfAColourImageIsGreyOfItsSizeAndKeepsTheImageCached)
{
    const std::string path = WriteImage("mouse.png");
    std::unique_ptr<ISharedBitmap> bitmap(m_cache.GetBitmap(path.c_str()));
    ASSERT_NE(nullptr, bitmap);
    // The colour file yields an 8-bit bitmap of the same 3 x 2 size, and the source image is kept
    // as one image entry.
    EXPECT_EQ(8, bitmap->GetBitsPerPixel());
    EXPECT_EQ(Zindel::Core::C2DSize(3, 2), bitmap->GetSize());
    EXPECT_EQ(1, m_cache.GetImageEntryCount());
    std::unique_ptr<ISharedBitmap> again(m_cache.GetBitmap(path.c_str()));
    // A second request shares the first bitmap's pixel memory rather than converting the image
    // again.
    EXPECT_EQ(bitmap->GetBits(), again->GetBits());
    m_cache.Purge(true);
}
