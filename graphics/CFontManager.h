// The process-wide keeper of native fonts shared by every font of the same description.
#pragma once

#include "core/events/CEventProvider.h"
#include "graphics/CFontDescription.h"

#include <memory>
#include <unordered_map>

namespace Zindel::Graphics
{

class CFontManager
{
public:
    CFontManager() = default;
    CFontManager(const CFontManager&) = delete;
    CFontManager& operator=(const CFontManager&) = delete;
    virtual ~CFontManager();

    // The native font of the description, made on the first request; each call is one more borrower.
    virtual CTFontRef AcquireFont(const IFontDescription& description);
    // One borrower fewer; the last releases the native font. Nothing for a description without an entry.
    virtual void ReleaseFont(const IFontDescription& description);

    // How many borrow the description's native font (0 without an entry).
    int GetReferenceCount(const IFontDescription& description) const;

    // Font files cannot be loaded on this platform.
    static bool LoadFontFile(const char* path);
    static void UnloadFontFile(const char* path);

    // The manager every shared font of the process borrows from, built on first use.
    static CFontManager& GetProcessManager();

private:
    struct SEntry
    {
        CTFontRef nativeFont = nullptr;
        int count = 0;
        Zindel::Core::CEventProvider countChangedEvent;
    };
    // Keys are hashed over the face name: h = 5h + c over signed chars, in 64 bits.
    struct SHash
    {
        size_t operator()(const CFontDescription& description) const;
    };
    struct SEquals
    {
        bool operator()(const CFontDescription& a, const CFontDescription& b) const
        {
            return CFontDescription::IsSameFont(a, b);
        }
    };
    using TMap = std::unordered_map<CFontDescription, std::unique_ptr<SEntry>, SHash, SEquals>;

    TMap::iterator Find(const IFontDescription& description);

    TMap m_entries;
};

} // namespace Zindel::Graphics
