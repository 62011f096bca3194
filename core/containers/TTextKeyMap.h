// A hash map from C-text keys that keeps its own copy of every key.
#pragma once

#include "core/string/StringFunctions.h"
#include "core/utilities/CCharEquals.h"
#include "core/utilities/CCharStringHash.h"

#include <unordered_map>
#include <utility>

namespace Zindel::Containers
{

// Keys compare exactly (case-sensitive) and a null key counts as "". Lookups take the caller's text as
// it is, so finding allocates nothing. The map's own order is the bucket order, which the iterators
// over GetMap share.
template <class V>
class TTextKeyMap
{
public:
    struct SEntry
    {
        Core::CText key;
        V value;
    };
    using TMap =
        std::unordered_map<const char*, SEntry, CoreUtilities::CCharHash, CoreUtilities::CCharEquals>;

    TTextKeyMap() = default;
    explicit TTextKeyMap(std::size_t buckets) : m_map(buckets) {}

    // Stores the value under a copy of the key and returns the stored entry; null when the key is taken,
    // the value then left with the caller untouched.
    SEntry* Insert(const char* key, V& value)
    {
        if (m_map.find(key) != m_map.end())
        {
            return nullptr;
        }
        Core::CText copy = Core::CopyText(key != nullptr ? key : "");
        const char* stored = copy.get();
        return &m_map.emplace(stored, SEntry{std::move(copy), std::move(value)}).first->second;
    }

    SEntry* Find(const char* key)
    {
        const auto found = m_map.find(key);
        return found != m_map.end() ? &found->second : nullptr;
    }

    const SEntry* Find(const char* key) const
    {
        const auto found = m_map.find(key);
        return found != m_map.end() ? &found->second : nullptr;
    }

    // Erases the entry of the key, if any, destroying its value and its key copy.
    void Erase(const char* key) { m_map.erase(key); }
    void Clear() { m_map.clear(); }
    std::size_t GetCount() const { return m_map.size(); }

    TMap& GetMap() { return m_map; }
    const TMap& GetMap() const { return m_map; }

private:
    TMap m_map;
};

} // namespace Zindel::Containers
