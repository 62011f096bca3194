// The names of the attributes that skin elements read, and the axis-prefixed forms of them.
#pragma once

#include <cstddef>

namespace Zindel::SkinEngine::AttributeNames
{

// A name built at compile time, kept as a constant text.
template <size_t N>
struct TName
{
    char text[N] = {};
    constexpr operator const char*() const { return text; }
};

// The name with its axis prefix ("x_", "y_" or "z_") in front.
template <size_t N>
constexpr TName<N + 2> Axis(char axis, const char (&name)[N])
{
    TName<N + 2> result;
    result.text[0] = axis;
    result.text[1] = '_';
    for (size_t i = 0; i < N; ++i)
    {
        result.text[i + 2] = name[i];
    }
    return result;
}
template <size_t N>
constexpr TName<N + 2> X(const char (&name)[N])
{
    return Axis('x', name);
}
template <size_t N>
constexpr TName<N + 2> Y(const char (&name)[N])
{
    return Axis('y', name);
}
template <size_t N>
constexpr TName<N + 2> Z(const char (&name)[N])
{
    return Axis('z', name);
}

// Ids the skin refers to.
inline constexpr char kId[] = "id";
inline constexpr char kParamId[] = "param_id";
inline constexpr char kParamInfoId[] = "param_info_id";
inline constexpr char kCurveId[] = "curve_id";
inline constexpr char kSurfaceId[] = "surface_id";
inline constexpr char kStringId[] = "string_id";
inline constexpr char kActionId[] = "action_id";
inline constexpr char kAction[] = "action";
inline constexpr char kZoomParamId[] = "zoom_param_id";
inline constexpr char kOffsetParamId[] = "offset_param_id";
inline constexpr auto kXParamId = X(kParamId);
inline constexpr auto kYParamId = Y(kParamId);
inline constexpr auto kZParamId = Z(kParamId);
inline constexpr auto kXParamInfoId = X(kParamInfoId);
inline constexpr auto kYParamInfoId = Y(kParamInfoId);
inline constexpr auto kZParamInfoId = Z(kParamInfoId);
inline constexpr auto kXCurveId = X(kCurveId);
inline constexpr auto kYCurveId = Y(kCurveId);
inline constexpr auto kXZoomParamId = X(kZoomParamId);
inline constexpr auto kYZoomParamId = Y(kZoomParamId);
inline constexpr auto kXOffsetParamId = X(kOffsetParamId);
inline constexpr auto kYOffsetParamId = Y(kOffsetParamId);

inline constexpr char kPersistentViewpoint[] = "persistent_viewpoint";

} // namespace Zindel::SkinEngine::AttributeNames
