// The record of the ids that a skin refers to, which decides what a model publishes.
#pragma once

#include "core/string/CCharString.h"

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Zindel::SkinEngine
{

// The bits of a mask, also the flags of a registration.
namespace Reference
{
inline constexpr int kId = 1;
inline constexpr int kInfo = 2;
inline constexpr int kDefault = 4;
inline constexpr int kMin = 8;
inline constexpr int kMax = 16;
} // namespace Reference

class ISkinModelExposure
{
public:
    // An id holding "*" is a pattern; a null id records "".
    virtual void Reference(const char* id) = 0;
    // kId for the id, kInfo for id.info, then kDefault, kMin and kMax for id.default, id.min, id.max.
    virtual int GetParamMask(const char* id) const = 0;
    // kId when the id is referenced.
    virtual int GetMask(const char* id) const = 0;
    // kId for the id; kInfo for id.x_info or id.y_info.
    virtual int GetCurveMask(const char* id) const = 0;
    // kId for the id; kInfo for id.x_info, id.y_info or id.z_info.
    virtual int GetSurfaceMask(const char* id) const = 0;
    // Recorded exactly, or matched by a pattern: "*" is any run of characters, case matters.
    virtual bool IsReferenced(const char* id) const = 0;
    virtual ~ISkinModelExposure() = default;
};

// Lives as long as its model; clearing the model keeps it. Used on the model's thread. The queries
// allocate nothing for names of up to 255 characters, so asking about names nobody refers to is cheap.
class CSkinModelExposure : public ISkinModelExposure
{
public:
    CSkinModelExposure();
    CSkinModelExposure(const CSkinModelExposure&) = delete;
    CSkinModelExposure& operator=(const CSkinModelExposure&) = delete;

    void Reference(const char* id) override;
    int GetParamMask(const char* id) const override;
    int GetMask(const char* id) const override;
    int GetCurveMask(const char* id) const override;
    int GetSurfaceMask(const char* id) const override;
    bool IsReferenced(const char* id) const override;
    ~CSkinModelExposure() override = default;

private:
    struct SSuffix
    {
        const char* suffix;
        int bit;
    };
    // The bits of the suffixes whose id + suffix is referenced; an empty suffix stands for the id.
    template <std::size_t N>
    int MaskOf(const char* id, const SSuffix (&suffixes)[N]) const;
    // The text must be terminated right after its length characters.
    bool IsReferenced(const char* id, std::size_t length) const;

    // The recorded ids; the views point into m_idTexts, whose elements never move.
    std::deque<std::string> m_idTexts;
    std::unordered_set<std::string_view> m_ids;
    std::set<Core::CCharString> m_patterns;
    // A pattern can only match a text that starts with the pattern's part before its first "*": the
    // patterns filed by that part, and the lengths such parts have, so a text is tried only against the
    // patterns whose literal start it has. The views and texts point into m_patterns.
    // Each pattern also keeps its part after its last "*", which a text it matches must end with.
    struct SPattern
    {
        const char* pattern;
        std::string_view end;
    };
    std::unordered_map<std::string_view, std::vector<SPattern>> m_patternsByStart;
    std::set<std::size_t> m_startLengths;
};

} // namespace Zindel::SkinEngine
