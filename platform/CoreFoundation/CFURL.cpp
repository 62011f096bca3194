// File URL objects.
#include "platform/CoreFoundation/CFURL.h"
#include "platform/CoreFoundation/CFRuntime.h"

#include <cstring>
#include <string>

using Zindel::Platform::CF::As;
using Zindel::Platform::CF::CObject;

// A POSIX file path plus a directory flag. The path is stored without trailing slashes, except for
// the root.
struct CFOpaqueURL final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kURLTypeID;

    CFOpaqueURL(std::string path, bool isDirectory)
        : CObject(kTypeID), path(std::move(path)), isDirectory(isDirectory)
    {
    }

    bool EqualsSameType(const CObject& other) const override
    {
        const auto& that = static_cast<const CFOpaqueURL&>(other);
        // Two URLs with the same path but different directory flags are unequal. Hash uses the
        // path alone, which equal URLs always share.
        return path == that.path && isDirectory == that.isDirectory;
    }
    CFHashCode Hash() const override { return std::hash<std::string>()(path); }

    // Without a trailing "/" (except the root "/").
    const std::string path;
    const bool isDirectory;
};

CFTypeID CFURLGetTypeID()
{
    return CFOpaqueURL::kTypeID;
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef path, CFURLPathStyle style,
                                       Boolean isDirectory)
{
    const char* text = CFStringGetCStringPtr(path, kCFStringEncodingUTF8);
    // The path must be a string whose UTF-8 text is available; a null or non-string path gives
    // null through CFStringGetCStringPtr.
    if (!text || !*text || style != kCFURLPOSIXPathStyle)
    {
        return nullptr;
    }
    std::string kept(text);
    // Example: "/tmp//" becomes "/tmp", while "///" stops at "/".
    while (kept.size() > 1 && kept.back() == '/')
    {
        kept.pop_back();
    }
    // The root is always a directory, whatever the caller passed.
    const bool directory = isDirectory || kept == "/";
    return new CFOpaqueURL(std::move(kept), directory);
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style)
{
    const CFOpaqueURL* object = As<CFOpaqueURL>(url);
    if (!object || style != kCFURLPOSIXPathStyle)
    {
        return nullptr;
    }
    // Returns a newly created string, which the caller must release.
    return CFStringCreateWithCString(kCFAllocatorDefault, object->path.c_str(), kCFStringEncodingUTF8);
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8* buffer, CFIndex size)
{
    const CFOpaqueURL* object = As<CFOpaqueURL>(url);
    // Same size rule as CFStringGetCString: the buffer needs one byte more than the path.
    if (!object || !buffer || size <= 0 || object->path.size() >= static_cast<size_t>(size))
    {
        return false;
    }
    std::memcpy(buffer, object->path.c_str(), object->path.size() + 1);
    return true;
}

Boolean CFURLHasDirectoryPath(CFURLRef url)
{
    const CFOpaqueURL* object = As<CFOpaqueURL>(url);
    return object && object->isDirectory;
}
