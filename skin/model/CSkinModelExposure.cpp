// The record of the ids that a skin refers to.
#include "skin/model/CSkinModelExposure.h"

#include "core/string/StringFunctions.h"

#include <cstring>
#include <string>

namespace Zindel::SkinEngine
{

namespace
{
constexpr std::size_t kInitialIds = 100;
} // namespace

CSkinModelExposure::CSkinModelExposure() : m_ids(kInitialIds) {}

void CSkinModelExposure::Reference(const char* id)
{
    // A wildcard id is stored as a pattern and any other id as exact text. A repeated id of either
    // kind is ignored.
    if (Core::HasWildcard(id))
    {
        const auto [stored, inserted] = m_patterns.insert(Core::CCharString(id));
        if (inserted)
        {
            // The pattern's views point into the stored copy, not into the caller's id.
            const char* pattern = stored->GetCString();
            // A pattern is indexed by its literal text before the first '*'. The text after the
            // last '*' is kept for a quick suffix test. For example, "amp*.min" gives the start
            // "amp" (length 3) and the end ".min".
            const std::size_t startLength = std::strcspn(pattern, "*");
            const char* end = std::strrchr(pattern, '*') + 1;
            m_patternsByStart[std::string_view(pattern, startLength)].push_back(SPattern{pattern, end});
            // Lookups try only the start lengths that some pattern has.
            m_startLengths.insert(startLength);
        }
    }
    else
    {
        // A null id is stored as the empty text.
        const std::string_view text(id != nullptr ? id : "");
        if (m_ids.count(text) == 0)
        {
            // The set holds views, so the text itself lives in m_idTexts; emplace_back returns a
            // reference to the stored copy.
            m_ids.insert(m_idTexts.emplace_back(text));
        }
    }
}

template <std::size_t N>
int CSkinModelExposure::MaskOf(const char* id, const SSuffix (&suffixes)[N]) const
{
    // The name and each suffix in turn are written into a buffer on the stack; only a name too long for
    // it is copied to the heap.
    constexpr std::size_t kBufferSize = 256;
    char buffer[kBufferSize];
    std::string longName;
    const std::size_t length = std::strlen(id != nullptr ? id : "");
    int mask = 0;
    for (const SSuffix& suffix : suffixes)
    {
        const std::size_t suffixLength = std::strlen(suffix.suffix);
        const std::size_t total = length + suffixLength;
        char* name = buffer;
        // For example, a 250-character id with ".default" comes to 258 characters, which is at
        // least 256, so it goes to the heap. "gain.min" fits on the stack together with its
        // terminator.
        if (total >= kBufferSize)
        {
            longName.assign(id, length);
            longName.append(suffix.suffix);
            name = longName.data();
        }
        else
        {
            std::memcpy(buffer, id != nullptr ? id : "", length);
            std::memcpy(buffer + length, suffix.suffix, suffixLength + 1);
        }
        // A bit that is already set skips the lookup. For curves, ".x_info" and ".y_info" share
        // kInfo, so ".y_info" is tested only when ".x_info" was not referenced.
        if ((mask & suffix.bit) == 0 && IsReferenced(name, total))
        {
            mask |= suffix.bit;
        }
    }
    return mask;
}

int CSkinModelExposure::GetParamMask(const char* id) const
{
    // Each suffix maps a derived name to a bit. If "gain.max" is referenced, kMax is set in the
    // mask of "gain".
    static const SSuffix kSuffixes[] = {{"", Reference::kId},
                                        {".info", Reference::kInfo},
                                        {".default", Reference::kDefault},
                                        {".min", Reference::kMin},
                                        {".max", Reference::kMax}};
    return MaskOf(id, kSuffixes);
}

int CSkinModelExposure::GetMask(const char* id) const
{
    // Other kinds test only the id itself, with no suffix.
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
    const char* text = id != nullptr ? id : "";
    return IsReferenced(text, std::strlen(text));
}

bool CSkinModelExposure::IsReferenced(const char* id, std::size_t length) const
{
    // Exact ids are checked first. The pattern scan is the slower path.
    if (m_ids.count(std::string_view(id, length)) != 0)
    {
        return true;
    }
    for (const std::size_t startLength : m_startLengths)
    {
        // A pattern whose literal start is longer than the text cannot match it.
        if (startLength > length)
        {
            break;
        }
        // Only patterns whose start equals the text's first startLength characters are candidates.
        // For "amp.min" with length 3, the key is "amp".
        const auto candidates = m_patternsByStart.find(std::string_view(id, startLength));
        if (candidates == m_patternsByStart.end())
        {
            continue;
        }
        const std::string_view text(id, length);
        // The length test keeps the end clear of the start. For example, "amp*.min" against
        // "amp.min" gives 7 − 3 = 4 ≥ 4 and a matching tail, and the full wildcard match then
        // confirms.
        for (const SPattern& pattern : candidates->second)
        {
            // The cheap test first: most texts tried (an id with a suffix) end otherwise.
            if (length - startLength >= pattern.end.size() &&
                text.substr(length - pattern.end.size()) == pattern.end &&
                Core::MatchesWildcard(id, pattern.pattern, true, '\0'))
            {
                return true;
            }
        }
    }
    // Neither an exact id nor any pattern matched.
    return false;
}

} // namespace Zindel::SkinEngine
