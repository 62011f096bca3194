// Helpers of the model factory's elements that publish settings of their objects as parameters: the rows
// that describe the settings and the description a row gives.
#pragma once

#include "core/attributes/INamedAttributes.h"
#include "datamodel/objects/CEnumToText.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/objects/CParamValueToText.h"
#include "datamodel/objects/IConstParamInfo.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/PropertyParts.h"

#include <algorithm>
#include <string>

namespace Zindel::SkinEngine
{

// Refresh periods from a file or a published setting are kept to this range: a zero period would
// busy-loop a timer.
inline constexpr int kMinRefreshTimeMs = 1;
inline constexpr int kMaxRefreshTimeMs = 1000000;

inline int ClampRefreshTime(int ms)
{
    return std::clamp(ms, kMinRefreshTimeMs, kMaxRefreshTimeMs);
}

// The name id + "." + setting, or "" when the element has no id (or, unless empty ids count, an empty one).
inline std::string SettingName(const Containers::IConstNamedAttributes& attributes, const char* setting,
                               bool emptyIdCounts)
{
    const char* id = attributes.GetValue(AttributeNames::kId);
    if (id == nullptr || (*id == '\0' && !emptyIdCounts))
    {
        return {};
    }
    return std::string(id) + "." + setting;
}

// The settings that model objects publish, each under its object's id followed by "." and the suffix (the
// model's own "alive" under its suffix alone). Skins show the texts.
namespace SettingRows
{
// A switch, 0 or 1, shown by its two texts.
constexpr SPropertyRow SwitchRow(const char* suffix, const char* texts)
{
    return PropertyRow(suffix).Kind(DataModel::Objects::ParamKind::kBoolean).Range(0.0f, 1.0f).Texts(texts);
}
inline constexpr SPropertyRow kEnabled = SwitchRow("enabled", "disabled;enabled");
inline constexpr SPropertyRow kReverse = SwitchRow("reverse", "normal;reverse");
inline constexpr SPropertyRow kDiffMode = SwitchRow("mode", "normal;diff");
inline constexpr SPropertyRow kPaused = SwitchRow("paused", "running;paused");
inline constexpr SPropertyRow kAlive = SwitchRow("alive", "asleep;alive");
// Published over 0 although a period is never below 1 ms.
inline constexpr SPropertyRow kRefreshTime = PropertyRow("refresh_time_ms")
                                                 .Kind(DataModel::Objects::ParamKind::kInteger)
                                                 .Unit("ms")
                                                 .Range(0.0f, static_cast<float>(kMaxRefreshTimeMs));
// A COLLECTION's count is published over the range its element gives.
inline constexpr SPropertyRow kCollectionCount =
    PropertyRow("count").Kind(DataModel::Objects::ParamKind::kInteger);
// A FOREACH follows collections of any size: its count is published up to 2^31.
inline constexpr SPropertyRow kForEachCount =
    PropertyRow("count").Kind(DataModel::Objects::ParamKind::kInteger).Range(0.0f, 2147483648.0f);
} // namespace SettingRows

// The description of a setting published under name, with value as its default: the row's kind, range,
// unit and texts, and no comment.
inline DataModel::Objects::CParamInfo DescribeSetting(const SPropertyRow& row, const char* name, float value)
{
    using namespace DataModel::Objects;
    IParamValueToText* valueToText = nullptr;
    if (row.texts != nullptr)
    {
        valueToText = new CEnumToText(row.texts, row.firstTextValue);
    }
    else if (row.format != nullptr)
    {
        valueToText = new CParamValueToText(row.format, false, "{value}");
    }
    return CParamInfo(row.kind, row.title != nullptr ? row.title : name, row.unit, nullptr, valueToText,
                      row.min, row.max, value, true);
}

} // namespace Zindel::SkinEngine
