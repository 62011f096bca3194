// The attributes that several model elements read alike, each group documented once, and the headings the
// model's elements are documented under.
#pragma once

#include "skin/document/ElementInfo.h"
#include "skin/document/SkinAttributeNames.h"

namespace Zindel::SkinEngine::ModelAttributeGroups
{

namespace A = AttributeNames;

// These are the headings the elements' documentation is grouped under. The link rows use the links
// heading and the multi-links heading.
inline constexpr const char* kModelSection = "Model";
inline constexpr const char* kParamsSection = "Model: parameters, strings and formula parameters";
inline constexpr const char* kCurvesSection = "Model: curves and surfaces";
inline constexpr const char* kCollectionsSection = "Model: collections";
inline constexpr const char* kLinksSection = "Model: links and connections";
inline constexpr const char* kMultiLinksSection = "Model: multi-links";
inline constexpr const char* kTimedSection = "Model: animators and histories";

// Documents the two switches that the context's RecordPersistentAndExposed reads for an id. Only
// the exact value "true" turns either one on.
inline constexpr const char* kStorageNames[] = {A::kExposed, A::kPersistent};
inline constexpr SAttributeGroup kStorage = {
    "Persistence and exposure",
    "With \"true\", `persistent` keeps the object's value in the saved state and `exposed` lets other "
    "models import the object; either makes the object be built although nothing refers to it.",
    kStorageNames};

// This is the common parameter description. The x, y and z groups below repeat the same eight
// attributes, each with its axis prefix, so a change to this list needs the same change in those
// three.
inline constexpr const char* kParamNames[] = {A::kComment, A::kDefault, A::kEnumValues, A::kMax,
                                              A::kMin,     A::kName,    A::kType,       A::kUnit};
inline constexpr SAttributeGroup kParam = {
    "Parameter description",
    "The kind (`type`: boolean, integer, enumeration or real), the range, the default, the unit, the name "
    "and the comment of a parameter; an enumeration's value texts are `enum_values`, separated by \";\".",
    kParamNames};
inline constexpr const char* kXAxisNames[] = {A::kXComment, A::kXDefault, A::kXEnumValues, A::kXMax,
                                              A::kXMin,     A::kXName,    A::kXType,       A::kXUnit};
inline constexpr SAttributeGroup kXAxis = {
    "Description of the x axis", "The x axis described as a parameter, each attribute with \"x_\" in front.",
    kXAxisNames};
inline constexpr const char* kYAxisNames[] = {A::kYComment, A::kYDefault, A::kYEnumValues, A::kYMax,
                                              A::kYMin,     A::kYName,    A::kYType,       A::kYUnit};
inline constexpr SAttributeGroup kYAxis = {
    "Description of the y axis", "The y axis described as a parameter, each attribute with \"y_\" in front.",
    kYAxisNames};
inline constexpr const char* kZAxisNames[] = {A::kZComment, A::kZDefault, A::kZEnumValues, A::kZMax,
                                              A::kZMin,     A::kZName,    A::kZType,       A::kZUnit};
inline constexpr SAttributeGroup kZAxis = {
    "Description of the z axis", "The z axis described as a parameter, each attribute with \"z_\" in front.",
    kZAxisNames};

// The id sits in this group rather than in each row's list, so the one-way and multi-link rows
// that take the group do not repeat it. PARAM_CONNECTION reads no trigger_condition, so it lists
// id and enabled itself and takes no group.
inline constexpr const char* kLinkNames[] = {A::kEnabled, A::kId, A::kTriggerCondition};
inline constexpr SAttributeGroup kLink = {
    "Link",
    "The id its switches are published under (id.enabled, and id.reverse or id.mode where it has them); "
    "`enabled` (\"false\" starts it disabled); `trigger_condition` (\"modify\": it triggers on "
    "modification).",
    kLinkNames};

} // namespace Zindel::SkinEngine::ModelAttributeGroups
