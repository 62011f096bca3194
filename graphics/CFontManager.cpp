// The font manager: one native font per distinct description, counted by its borrowers.
#include "graphics/CFontManager.h"

#include "graphics/CFont.h"
#include "graphics/QuartzUtilities.h"

#include <cstdint>

namespace Zindel::Graphics
{

// The key's hash uses only the face name, so descriptions that differ in height, weight and so on
// share a bucket and SEquals (IsSameFont) tells them apart. Each byte is read as a signed char, so
// bytes above 127 add negative values, and the sum wraps modulo 2^64. For example, "ab" gives 97,
// then 5 × 97 + 98 = 583.
size_t CFontManager::SHash::operator()(const CFontDescription& description) const
{
    uint64_t h = 0;
    for (const char* c = description.GetFaceName(); *c; ++c)
    {
        h = 5 * h + static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(*c)));
    }
    return static_cast<size_t>(h);
}

// The native font of every entry still in the map is released whatever its count, because
// borrowers that never called ReleaseFont cannot give it back later.
CFontManager::~CFontManager()
{
    for (auto& [key, entry] : m_entries)
    {
        ReleaseNativeObject(entry->nativeFont);
    }
}

CFontManager::TMap::iterator CFontManager::Find(const IFontDescription& description)
{
    // The map's key type and its hash and equality take a CFontDescription, so the interface is
    // copied into one first.
    CFontDescription key;
    key.CopyFrom(description);
    return m_entries.find(key);
}

CTFontRef CFontManager::AcquireFont(const IFontDescription& description)
{
    auto found = Find(description);
    if (found != m_entries.end())
    {
        SEntry& entry = *found->second;
        // A known description costs no new native font; the same one is handed out again and
        // listeners see the new count.
        ++entry.count;
        entry.countChangedEvent.Notify();
        return entry.nativeFont;
    }
    CFont font(description);
    auto entry = std::make_unique<SEntry>();
    // The new entry takes the native font out of the temporary CFont and owns it from here on.
    entry->nativeFont = font.DetachNativeFont();
    entry->count = 1;
    // This is read before the move below empties `entry`.
    CTFontRef nativeFont = entry->nativeFont;
    CFontDescription key;
    key.CopyFrom(description);
    m_entries.emplace(key, std::move(entry));
    return nativeFont;
}

void CFontManager::ReleaseFont(const IFontDescription& description)
{
    auto found = Find(description);
    if (found == m_entries.end())
    {
        return;
    }
    std::unique_ptr<SEntry> entry;
    // The last borrower's entry is moved out and erased before the notification, so listeners
    // already get 0 from GetReferenceCount. The SEntry itself lives until the end of this call.
    if (found->second->count == 1)
    {
        entry = std::move(found->second);
        m_entries.erase(found);
    }
    SEntry& counted = entry ? *entry : *found->second;
    --counted.count;
    counted.countChangedEvent.Notify();
    if (counted.count == 0)
    {
        ReleaseNativeObject(counted.nativeFont);
    }
}

int CFontManager::GetReferenceCount(const IFontDescription& description) const
{
    // Find does not change the map; it is non-const only because it returns a mutable iterator.
    auto found = const_cast<CFontManager*>(this)->Find(description);
    return found != m_entries.end() ? found->second->count : 0;
}

bool CFontManager::LoadFontFile(const char*)
{
    return false;
}

void CFontManager::UnloadFontFile(const char*) {}

CFontManager& CFontManager::GetProcessManager()
{
    // This is built on the first call and destroyed at exit, when its destructor releases whatever
    // is still borrowed.
    static CFontManager manager;
    return manager;
}

} // namespace Zindel::Graphics
