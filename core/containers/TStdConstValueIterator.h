// An iterator over the keys or the values of a standard map, as C strings.
#pragma once

#include "core/containers/TIConstValueIterator.h"
#include "core/string/CCharString.h"

#include <optional>
#include <string>

namespace Zindel::Containers
{

inline const char* CStringOf(const char* text)
{
    return text;
}

inline const char* CStringOf(const std::string& text)
{
    return text.c_str();
}

inline const char* CStringOf(const Core::CCharString& text)
{
    return text.GetCString();
}

// Value policies that pick the key or the value of a map element.
struct TStdPairFirstValueAccess
{
    template <class TPair>
    static const char* Get(const TPair& element)
    {
        return CStringOf(element.first);
    }
};

struct TStdPairSecondValueAccess
{
    template <class TPair>
    static const char* Get(const TPair& element)
    {
        return CStringOf(element.second);
    }
};

// Walks the map in its own order, so two iterators over an unchanged map walk it in step. The map
// must outlive the iterator and stay unchanged while it is positioned.
template <class TMap, class TValueAccess>
class TStdConstValueIterator : public TIConstValueIterator<const char*>
{
public:
    explicit TStdConstValueIterator(const TMap& map) : m_map(map) {}

    bool IsEnd() const override { return !m_current || *m_current == m_map.end(); }
    void Reset() override { m_current.reset(); }
    void First() override { m_current = m_map.begin(); }
    void Next() override
    {
        if (!IsEnd())
        {
            ++*m_current;
        }
    }
    const char* GetValue() const override { return IsEnd() ? nullptr : TValueAccess::Get(**m_current); }

private:
    const TMap& m_map;
    std::optional<typename TMap::const_iterator> m_current;
};

} // namespace Zindel::Containers
