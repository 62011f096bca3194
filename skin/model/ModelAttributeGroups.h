// The attributes that several model elements read alike, each group documented once, and the headings the
// model's elements are documented under.
#pragma once

#include "skin/model/ElementInfo.h"

namespace Zindel::SkinEngine::ModelAttributeGroups
{

inline constexpr const char* kModelSection = "Model";
inline constexpr const char* kParamsSection = "Model: parameters, strings and formula parameters";
inline constexpr const char* kCurvesSection = "Model: curves and surfaces";
inline constexpr const char* kCollectionsSection = "Model: collections";
inline constexpr const char* kLinksSection = "Model: links and connections";
inline constexpr const char* kMultiLinksSection = "Model: multi-links";
inline constexpr const char* kTimedSection = "Model: animators and histories";

inline constexpr const char* kStorageNames[] = {"exposed", "persistent"};
inline constexpr SAttributeGroup kStorage = {
    "Persistence and exposure",
    "With \"true\", `persistent` keeps the object's value in the saved state and `exposed` lets other "
    "models import the object; either makes the object be built although nothing refers to it.",
    kStorageNames};

inline constexpr const char* kParamNames[] = {"comment", "default", "enum_values", "max",
                                              "min",     "name",    "type",        "unit"};
inline constexpr SAttributeGroup kParam = {
    "Parameter description",
    "The kind (`type`: boolean, integer, enumeration or real), the range, the default, the unit, the name "
    "and the comment of a parameter; an enumeration's value texts are `enum_values`, separated by \";\".",
    kParamNames};
inline constexpr const char* kXAxisNames[] = {"x_comment", "x_default", "x_enum_values", "x_max",
                                              "x_min",     "x_name",    "x_type",        "x_unit"};
inline constexpr SAttributeGroup kXAxis = {
    "Description of the x axis", "The x axis described as a parameter, each attribute with \"x_\" in front.",
    kXAxisNames};
inline constexpr const char* kYAxisNames[] = {"y_comment", "y_default", "y_enum_values", "y_max",
                                              "y_min",     "y_name",    "y_type",        "y_unit"};
inline constexpr SAttributeGroup kYAxis = {
    "Description of the y axis", "The y axis described as a parameter, each attribute with \"y_\" in front.",
    kYAxisNames};
inline constexpr const char* kZAxisNames[] = {"z_comment", "z_default", "z_enum_values", "z_max",
                                              "z_min",     "z_name",    "z_type",        "z_unit"};
inline constexpr SAttributeGroup kZAxis = {
    "Description of the z axis", "The z axis described as a parameter, each attribute with \"z_\" in front.",
    kZAxisNames};

inline constexpr const char* kLinkNames[] = {"enabled", "id", "trigger_condition"};
inline constexpr SAttributeGroup kLink = {
    "Link",
    "The id its switches are published under (id.enabled, and id.reverse or id.mode where it has them); "
    "`enabled` (\"false\" starts it disabled); `trigger_condition` (\"modify\": it triggers on "
    "modification).",
    kLinkNames};

} // namespace Zindel::SkinEngine::ModelAttributeGroups
