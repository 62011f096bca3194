// The record of the ids that a skin refers to.
#include "skin/model/CSkinModelExposure.h"

#include "core/string/StringFunctions.h"

#include <cstring>

namespace Zindel::SkinEngine
{

namespace
{
constexpr std::size_t kInitialIds = 100;
} // namespace

CSkinModelExposure::CSkinModelExposure() : m_ids(kInitialIds) {}

void CSkinModelExposure::Reference(const char* id)
{
    if (Core::HasWildcard(id))
    {
        const auto [stored, inserted] = m_patterns.insert(Core::CCharString(id));
        if (inserted)
        {
            const char* pattern = stored->GetCString();
            const std::size_t startLength = std::strcspn(pattern, "*");
            m_patternsByStart[std::string_view(pattern, startLength)].push_back(pattern);
            m_startLengths.insert(startLength);
        }
    }
    else
    {
        m_ids.insert(Core::CCharString(id));
    }
}

template <std::size_t N>
int CSkinModelExposure::MaskOf(const char* id, const SSuffix (&suffixes)[N]) const
{
    Core::CCharString name(id);
    const int length = name.GetLength();
    int mask = 0;
    for (const SSuffix& suffix : suffixes)
    {
        name.Truncate(length, false);
        name.Append(suffix.suffix, false);
        if ((mask & suffix.bit) == 0 && IsReferenced(name))
        {
            mask |= suffix.bit;
        }
    }
    return mask;
}

int CSkinModelExposure::GetParamMask(const char* id) const
{
    static const SSuffix kSuffixes[] = {{"", Reference::kId},
                                        {".info", Reference::kInfo},
                                        {".default", Reference::kDefault},
                                        {".min", Reference::kMin},
                                        {".max", Reference::kMax}};
    return MaskOf(id, kSuffixes);
}

int CSkinModelExposure::GetMask(const char* id) const
{
    return IsReferenced(id) ? Reference::kId : 0;
}

int CSkinModelExposure::GetCurveMask(const char* id) const
{
    static const SSuffix kSuffixes[] = {
        {"", Reference::kId}, {".x_info", Reference::kInfo}, {".y_info", Reference::kInfo}};
    return MaskOf(id, kSuffixes);
}

int CSkinModelExposure::GetSurfaceMask(const char* id) const
{
    static const SSuffix kSuffixes[] = {{"", Reference::kId},
                                        {".x_info", Reference::kInfo},
                                        {".y_info", Reference::kInfo},
                                        {".z_info", Reference::kInfo}};
    return MaskOf(id, kSuffixes);
}

bool CSkinModelExposure::IsReferenced(const char* id) const
{
    return IsReferenced(Core::CCharString(id));
}

bool CSkinModelExposure::IsReferenced(const Core::CCharString& id) const
{
    if (m_ids.count(id) != 0)
    {
        return true;
    }
    const std::size_t length = static_cast<std::size_t>(id.GetLength());
    for (const std::size_t startLength : m_startLengths)
    {
        if (startLength > length)
        {
            break;
        }
        const auto candidates = m_patternsByStart.find(std::string_view(id.GetCString(), startLength));
        if (candidates == m_patternsByStart.end())
        {
            continue;
        }
        for (const char* pattern : candidates->second)
        {
            if (Core::MatchesWildcard(id.GetCString(), pattern, true, '\0'))
            {
                return true;
            }
        }
    }
    return false;
}

} // namespace Zindel::SkinEngine
