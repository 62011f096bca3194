// The names of the attributes that skin and model elements and the document's own elements read, with the
// helpers that build the prefixed forms.
#pragma once

#include <cstddef>

namespace Zindel::SkinEngine::AttributeNames
{

// A name built at compile time from others, kept as a constant text.
template <size_t N>
struct TName
{
    // Zero-filled so that Join can declare its result without an initializer inside a constant
    // expression. Join then writes every one of the N elements, and the last one it writes is the
    // second name's terminator.
    char text[N] = {};
    // Lets a built name go wherever a plain name array is accepted as const char*. The pointer
    // refers into this object, so it is valid while the TName lives, which for the inline
    // constexpr names below is the whole program.
    constexpr operator const char*() const { return text; }
};

namespace Detail
{
// Both Text overloads return a reference to an array of the same size N, so Join can deduce both
// lengths. Going through TName's conversion operator would decay to a pointer and lose N. Only
// arrays and TNames bind here, so a plain pointer does not compile.
template <size_t N>
constexpr const char (&Text(const char (&name)[N]))[N]
{
    // A string literal's array ends in its terminator and N counts it: "x" gives N = 2.
    return name;
}
template <size_t N>
constexpr const char (&Text(const TName<N>& name))[N]
{
    // Unwraps a built name so it can be joined again, as Dot does with kXCurve.
    return name.text;
}
// The two names with the separator between them.
template <size_t N, size_t M>
constexpr TName<N + M> Join(const char (&first)[N], char separator, const char (&second)[M])
{
    // Sized N + M: the N - 1 characters of first, one separator, then all M characters of second
    // including its terminator, with no element spare.
    TName<N + M> result;
    // Stops before first's terminator, which must be its last element, as it is in string literals
    // and in TNames built by Join.
    for (size_t i = 0; i + 1 < N; ++i)
    {
        result.text[i] = first[i];
    }
    // The separator takes the slot that first's terminator would have held. Worked: Join("x", '_',
    // "curve") has N = 2 and M = 6; text[0] = 'x', text[1] = '_', and text[2..7] = "curve" plus
    // its terminator, giving "x_curve" in a TName<8>.
    result.text[N - 1] = separator;
    // Also copies second's terminator, at index N + M - 1, which closes the result.
    for (size_t i = 0; i < M; ++i)
    {
        result.text[N + i] = second[i];
    }
    // The constants below are inline constexpr, so Join runs at compile time for each of them, and
    // an out-of-range index there stops the build.
    return result;
}
} // namespace Detail

// The name with an axis prefix: "x_", "y_" or "z_" in front.
template <class T>
constexpr auto X(const T& name)
{
    // Accepts plain arrays and built names alike: X(kCurve) is "x_curve" in a TName<8>, and X of a
    // TName prefixes that name's text.
    return Detail::Join("x", '_', Detail::Text(name));
}
template <class T>
constexpr auto Y(const T& name)
{
    // Y(kZoom) gives "y_zoom", a TName<7>.
    return Detail::Join("y", '_', Detail::Text(name));
}
template <class T>
constexpr auto Z(const T& name)
{
    // Z(kEnabled) gives "z_enabled", a TName<10>.
    return Detail::Join("z", '_', Detail::Text(name));
}
// A member's name under its owner's: "owner.member".
template <class T, class U>
constexpr auto Dot(const T& owner, const U& member)
{
    // The lengths add up the same way: Dot(kXCurve, kXOffset) joins a TName<8> and a TName<9> into
    // "x_curve.x_offset", a TName<17> of 16 characters plus the terminator.
    return Detail::Join(Detail::Text(owner), '.', Detail::Text(member));
}

// The names as skins write them.
inline constexpr char kAction[] = "action";
// Each constant is an inline constexpr array, so all translation units share one definition, and
// its size N, terminator included, is what X, Y, Z and Dot deduce.
inline constexpr char kActionId[] = "action_id";
inline constexpr char kAntiAlias[] = "anti_alias";
inline constexpr char kAntiFlicker[] = "anti_flicker";
inline constexpr char kAutoFocus[] = "auto_focus";
inline constexpr char kBackgroundColor[] = "background_color";
inline constexpr char kBackgroundEditColor[] = "background_edit_color";
inline constexpr char kBuffered[] = "buffered";
inline constexpr char kChangeOnType[] = "change_on_type";
inline constexpr char kColor[] = "color";
inline constexpr char kContent[] = "content";
inline constexpr char kCursor[] = "cursor";
inline constexpr char kCurve[] = "curve";
inline constexpr char kCurveId[] = "curve_id";
inline constexpr char kDelayMs[] = "delay_ms";
inline constexpr char kDisplay[] = "display";
inline constexpr char kDrawStyle[] = "draw_style";
inline constexpr char kEnabled[] = "enabled";
inline constexpr char kFile[] = "file";
inline constexpr char kFineRatio[] = "fine_ratio";
inline constexpr char kFlex[] = "flex";
inline constexpr char kFontEscapement[] = "font_escapement";
inline constexpr char kFontFace[] = "font_face";
inline constexpr char kFontHeight[] = "font_height";
inline constexpr char kFontQuality[] = "font_quality";
inline constexpr char kFontSize[] = "font_size";
inline constexpr char kFontStyle[] = "font_style";
inline constexpr char kFontWeight[] = "font_weight";
inline constexpr char kFontWidth[] = "font_width";
inline constexpr char kGraphStyle[] = "graph_style";
// The entries run in ASCII order of the constant names, with capitals before small letters, which
// puts kHAlign to kHSpacing before kHeight and kHighColor.
inline constexpr char kHAlign[] = "h_align";
inline constexpr char kHCenter[] = "h_center";
inline constexpr char kHMargin[] = "h_margin";
inline constexpr char kHPosition[] = "h_position";
inline constexpr char kHSpacing[] = "h_spacing";
inline constexpr char kHeight[] = "height";
inline constexpr char kHighColor[] = "high_color";
inline constexpr char kId[] = "id";
inline constexpr char kImage[] = "image";
// Each image state in this run has four names: the image itself, its _mask, its _mouse form and
// its _mouse_mask, as kImageBottom through kImageBottomMouseMask show. No helper builds these, so
// a new state needs all four written out.
inline constexpr char kImageBottom[] = "image_bottom";
inline constexpr char kImageBottomLeft[] = "image_bottom_left";
inline constexpr char kImageBottomLeftMask[] = "image_bottom_left_mask";
inline constexpr char kImageBottomLeftMouse[] = "image_bottom_left_mouse";
inline constexpr char kImageBottomLeftMouseMask[] = "image_bottom_left_mouse_mask";
inline constexpr char kImageBottomMask[] = "image_bottom_mask";
inline constexpr char kImageBottomMouse[] = "image_bottom_mouse";
inline constexpr char kImageBottomMouseMask[] = "image_bottom_mouse_mask";
inline constexpr char kImageBottomRight[] = "image_bottom_right";
inline constexpr char kImageBottomRightMask[] = "image_bottom_right_mask";
inline constexpr char kImageBottomRightMouse[] = "image_bottom_right_mouse";
inline constexpr char kImageBottomRightMouseMask[] = "image_bottom_right_mouse_mask";
inline constexpr char kImageCenter[] = "image_center";
inline constexpr char kImageCenterMask[] = "image_center_mask";
inline constexpr char kImageCenterMouse[] = "image_center_mouse";
inline constexpr char kImageCenterMouseMask[] = "image_center_mouse_mask";
// Disabled, focus, hover and pushed follow the same four-name pattern as the edge and corner
// images.
inline constexpr char kImageDisabled[] = "image_disabled";
inline constexpr char kImageDisabledMask[] = "image_disabled_mask";
inline constexpr char kImageDisabledMouse[] = "image_disabled_mouse";
inline constexpr char kImageDisabledMouseMask[] = "image_disabled_mouse_mask";
inline constexpr char kImageFocus[] = "image_focus";
inline constexpr char kImageFocusMask[] = "image_focus_mask";
inline constexpr char kImageFocusMouse[] = "image_focus_mouse";
inline constexpr char kImageFocusMouseMask[] = "image_focus_mouse_mask";
inline constexpr char kImageHover[] = "image_hover";
inline constexpr char kImageHoverMask[] = "image_hover_mask";
inline constexpr char kImageHoverMouse[] = "image_hover_mouse";
inline constexpr char kImageHoverMouseMask[] = "image_hover_mouse_mask";
inline constexpr char kImageLeft[] = "image_left";
inline constexpr char kImageLeftMask[] = "image_left_mask";
inline constexpr char kImageLeftMouse[] = "image_left_mouse";
inline constexpr char kImageLeftMouseMask[] = "image_left_mouse_mask";
inline constexpr char kImageMask[] = "image_mask";
inline constexpr char kImageMouse[] = "image_mouse";
inline constexpr char kImageMouseMask[] = "image_mouse_mask";
// The one image_ name in this run without the four variants.
inline constexpr char kImageOrientation[] = "image_orientation";
inline constexpr char kImagePushed[] = "image_pushed";
inline constexpr char kImagePushedMask[] = "image_pushed_mask";
inline constexpr char kImagePushedMouse[] = "image_pushed_mouse";
inline constexpr char kImagePushedMouseMask[] = "image_pushed_mouse_mask";
inline constexpr char kImageRight[] = "image_right";
inline constexpr char kImageRightMask[] = "image_right_mask";
inline constexpr char kImageRightMouse[] = "image_right_mouse";
inline constexpr char kImageRightMouseMask[] = "image_right_mouse_mask";
// Selected states repeat the pattern one level deeper: image_selected_ plus disabled, focus, hover
// or pushed, each again with its mask, mouse and mouse_mask forms.
inline constexpr char kImageSelected[] = "image_selected";
inline constexpr char kImageSelectedDisabled[] = "image_selected_disabled";
inline constexpr char kImageSelectedDisabledMask[] = "image_selected_disabled_mask";
inline constexpr char kImageSelectedDisabledMouse[] = "image_selected_disabled_mouse";
inline constexpr char kImageSelectedDisabledMouseMask[] = "image_selected_disabled_mouse_mask";
inline constexpr char kImageSelectedFocus[] = "image_selected_focus";
inline constexpr char kImageSelectedFocusMask[] = "image_selected_focus_mask";
inline constexpr char kImageSelectedFocusMouse[] = "image_selected_focus_mouse";
inline constexpr char kImageSelectedFocusMouseMask[] = "image_selected_focus_mouse_mask";
inline constexpr char kImageSelectedHover[] = "image_selected_hover";
inline constexpr char kImageSelectedHoverMask[] = "image_selected_hover_mask";
inline constexpr char kImageSelectedHoverMouse[] = "image_selected_hover_mouse";
inline constexpr char kImageSelectedHoverMouseMask[] = "image_selected_hover_mouse_mask";
inline constexpr char kImageSelectedMask[] = "image_selected_mask";
inline constexpr char kImageSelectedMouse[] = "image_selected_mouse";
inline constexpr char kImageSelectedMouseMask[] = "image_selected_mouse_mask";
inline constexpr char kImageSelectedPushed[] = "image_selected_pushed";
inline constexpr char kImageSelectedPushedMask[] = "image_selected_pushed_mask";
inline constexpr char kImageSelectedPushedMouse[] = "image_selected_pushed_mouse";
inline constexpr char kImageSelectedPushedMouseMask[] = "image_selected_pushed_mouse_mask";
inline constexpr char kImageTop[] = "image_top";
inline constexpr char kImageTopLeft[] = "image_top_left";
inline constexpr char kImageTopLeftMask[] = "image_top_left_mask";
inline constexpr char kImageTopLeftMouse[] = "image_top_left_mouse";
inline constexpr char kImageTopLeftMouseMask[] = "image_top_left_mouse_mask";
inline constexpr char kImageTopMask[] = "image_top_mask";
inline constexpr char kImageTopMouse[] = "image_top_mouse";
inline constexpr char kImageTopMouseMask[] = "image_top_mouse_mask";
inline constexpr char kImageTopRight[] = "image_top_right";
inline constexpr char kImageTopRightMask[] = "image_top_right_mask";
inline constexpr char kImageTopRightMouse[] = "image_top_right_mouse";
inline constexpr char kImageTopRightMouseMask[] = "image_top_right_mouse_mask";
// ASCII order places this after every kImageT name, since the small 's' sorts after all capitals.
inline constexpr char kImagesCount[] = "images_count";
inline constexpr char kInternalHAlign[] = "internal_h_align";
inline constexpr char kInternalVAlign[] = "internal_v_align";
inline constexpr char kLayoutType[] = "layout_type";
inline constexpr char kLoop[] = "loop";
inline constexpr char kLowColor[] = "low_color";
inline constexpr char kMargin[] = "margin";
inline constexpr char kMarginAfter[] = "margin_after";
inline constexpr char kMarginBefore[] = "margin_before";
inline constexpr char kMaxHMargin[] = "max_h_margin";
inline constexpr char kMaxSpacing[] = "max_spacing";
inline constexpr char kMaxVMargin[] = "max_v_margin";
inline constexpr char kMaxZoom[] = "max_zoom";
inline constexpr char kMinHMargin[] = "min_h_margin";
inline constexpr char kMinSpacing[] = "min_spacing";
inline constexpr char kMinVMargin[] = "min_v_margin";
inline constexpr char kMouseSensitive[] = "mouse_sensitive";
inline constexpr char kMultiline[] = "multiline";
inline constexpr char kOffscreenType[] = "offscreen_type";
inline constexpr char kOffset[] = "offset";
// The offset_ family puts offset_ in front of nine base names that are also listed here:
// fine_ratio, offset, param_id, positions_count, response_curve, reverse, scale, zoom and
// zoom_positions. The zoom_ family mirrors it name for name.
inline constexpr char kOffsetFineRatio[] = "offset_fine_ratio";
inline constexpr char kOffsetOffset[] = "offset_offset";
inline constexpr char kOffsetParamId[] = "offset_param_id";
inline constexpr char kOffsetPositionsCount[] = "offset_positions_count";
inline constexpr char kOffsetResponseCurve[] = "offset_response_curve";
inline constexpr char kOffsetReverse[] = "offset_reverse";
inline constexpr char kOffsetScale[] = "offset_scale";
inline constexpr char kOffsetZoom[] = "offset_zoom";
inline constexpr char kOffsetZoomPositions[] = "offset_zoom_positions";
inline constexpr char kOpacity[] = "opacity";
inline constexpr char kOrientation[] = "orientation";
inline constexpr char kOriginColor[] = "origin_color";
inline constexpr char kOriginPenStyle[] = "origin_pen_style";
inline constexpr char kParamId[] = "param_id";
inline constexpr char kParamInfoId[] = "param_info_id";
inline constexpr char kPenStyle[] = "pen_style";
inline constexpr char kPersistentViewpoint[] = "persistent_viewpoint";
// Together with kPosition, kPositionsCount, kRatio, kResponseCurve, kReverse, kScale and kZoom,
// this is a base name that the X, Y and Z forms below each prefix.
inline constexpr char kPixelRange[] = "pixel_range";
inline constexpr char kPosition[] = "position";
inline constexpr char kPositionsCount[] = "positions_count";
inline constexpr char kRatio[] = "ratio";
inline constexpr char kRepeat[] = "repeat";
inline constexpr char kResponseCurve[] = "response_curve";
inline constexpr char kReverse[] = "reverse";
// The rotations, and the translations at kTx, are joined under kTransform below, giving
// "transform.rx" and the like.
inline constexpr char kRx[] = "rx";
inline constexpr char kRy[] = "ry";
inline constexpr char kRz[] = "rz";
inline constexpr char kSampleRate[] = "sample_rate";
inline constexpr char kScale[] = "scale";
inline constexpr char kShowEdges[] = "show_edges";
inline constexpr char kShowOnClick[] = "show_on_click";
inline constexpr char kShowTimeMs[] = "show_time_ms";
inline constexpr char kSignificantDigits[] = "significant_digits";
inline constexpr char kSpacing[] = "spacing";
inline constexpr char kStretch[] = "stretch";
inline constexpr char kStringId[] = "string_id";
inline constexpr char kSubdivColor[] = "subdiv_color";
inline constexpr char kSubdivCount[] = "subdiv_count";
inline constexpr char kSubdivPenStyle[] = "subdiv_pen_style";
inline constexpr char kSurfaceId[] = "surface_id";
inline constexpr char kSystemWidget[] = "system_widget";
inline constexpr char kText[] = "text";
inline constexpr char kTextColor[] = "text_color";
inline constexpr char kTextColorDisabled[] = "text_color_disabled";
inline constexpr char kTextColorFocus[] = "text_color_focus";
inline constexpr char kTextColorHover[] = "text_color_hover";
inline constexpr char kTextColorPushed[] = "text_color_pushed";
inline constexpr char kTextDecoration[] = "text_decoration";
inline constexpr char kTextHAlign[] = "text_h_align";
inline constexpr char kTextVAlign[] = "text_v_align";
inline constexpr char kThumbHCenter[] = "thumb_h_center";
// The thumb images use the same four-name pattern for the plain, disabled, focus, hover and pushed
// states.
inline constexpr char kThumbImage[] = "thumb_image";
inline constexpr char kThumbImageDisabled[] = "thumb_image_disabled";
inline constexpr char kThumbImageDisabledMask[] = "thumb_image_disabled_mask";
inline constexpr char kThumbImageDisabledMouse[] = "thumb_image_disabled_mouse";
inline constexpr char kThumbImageDisabledMouseMask[] = "thumb_image_disabled_mouse_mask";
inline constexpr char kThumbImageFocus[] = "thumb_image_focus";
inline constexpr char kThumbImageFocusMask[] = "thumb_image_focus_mask";
inline constexpr char kThumbImageFocusMouse[] = "thumb_image_focus_mouse";
inline constexpr char kThumbImageFocusMouseMask[] = "thumb_image_focus_mouse_mask";
inline constexpr char kThumbImageHover[] = "thumb_image_hover";
inline constexpr char kThumbImageHoverMask[] = "thumb_image_hover_mask";
inline constexpr char kThumbImageHoverMouse[] = "thumb_image_hover_mouse";
inline constexpr char kThumbImageHoverMouseMask[] = "thumb_image_hover_mouse_mask";
inline constexpr char kThumbImageMask[] = "thumb_image_mask";
inline constexpr char kThumbImageMouse[] = "thumb_image_mouse";
inline constexpr char kThumbImageMouseMask[] = "thumb_image_mouse_mask";
inline constexpr char kThumbImagePushed[] = "thumb_image_pushed";
inline constexpr char kThumbImagePushedMask[] = "thumb_image_pushed_mask";
inline constexpr char kThumbImagePushedMouse[] = "thumb_image_pushed_mouse";
inline constexpr char kThumbImagePushedMouseMask[] = "thumb_image_pushed_mouse_mask";
inline constexpr char kThumbVCenter[] = "thumb_v_center";
inline constexpr char kTipStyle[] = "tip_style";
inline constexpr char kTransform[] = "transform";
// Joined under kTransform like kRx to kRz.
inline constexpr char kTx[] = "tx";
inline constexpr char kTy[] = "ty";
inline constexpr char kTz[] = "tz";
// The single-capital V names again sort before kValue and kVisible.
inline constexpr char kVAlign[] = "v_align";
inline constexpr char kVCenter[] = "v_center";
inline constexpr char kVMargin[] = "v_margin";
inline constexpr char kVPosition[] = "v_position";
inline constexpr char kVSpacing[] = "v_spacing";
inline constexpr char kValue[] = "value";
inline constexpr char kValueFormat[] = "value_format";
inline constexpr char kValueSuffix[] = "value_suffix";
inline constexpr char kVisible[] = "visible";
inline constexpr char kWidth[] = "width";
inline constexpr char kWordBreak[] = "word_break";
inline constexpr char kZoom[] = "zoom";
// The zoom_ family mirrors the offset_ one. kZoomOffset and kOffsetZoom are distinct names, one in
// each family.
inline constexpr char kZoomFineRatio[] = "zoom_fine_ratio";
inline constexpr char kZoomOffset[] = "zoom_offset";
inline constexpr char kZoomParamId[] = "zoom_param_id";
inline constexpr char kZoomPositions[] = "zoom_positions";
inline constexpr char kZoomPositionsCount[] = "zoom_positions_count";
inline constexpr char kZoomResponseCurve[] = "zoom_response_curve";
inline constexpr char kZoomReverse[] = "zoom_reverse";
inline constexpr char kZoomScale[] = "zoom_scale";
inline constexpr char kZoomZoom[] = "zoom_zoom";
// Ends the general list; each group below starts its own ASCII order again.
inline constexpr char kZoomZoomPositions[] = "zoom_zoom_positions";

// The skin root's own.
inline constexpr char kAuthor[] = "author";
// The root's background image uses the same four-name pattern as the element images.
inline constexpr char kBackgroundImage[] = "background_image";
inline constexpr char kBackgroundImageMask[] = "background_image_mask";
inline constexpr char kBackgroundImageMouse[] = "background_image_mouse";
inline constexpr char kBackgroundImageMouseMask[] = "background_image_mouse_mask";
inline constexpr char kComment[] = "comment";
inline constexpr char kLanguageVersion[] = "language_version";
inline constexpr char kLightMode[] = "light_mode";
inline constexpr char kName[] = "name";
inline constexpr char kRefreshPriority[] = "refresh_priority";
// A complete attribute name in its own right, unlike the suffix below, which is only a tail for an
// id.
inline constexpr char kRefreshTimeMs[] = "refresh_time_ms";
// After a model object's id: that object's refresh period.
inline constexpr char kRefreshTimeSuffix[] = "_refresh_time";
inline constexpr char kShowInfo[] = "show_info";
inline constexpr char kShowWarnings[] = "show_warnings";
inline constexpr char kWindow[] = "window";

// The model elements' own.
inline constexpr char kCollectionId[] = "collection_id";
inline constexpr char kConstraint[] = "constraint";
inline constexpr char kDefault[] = "default";
inline constexpr char kDurationMs[] = "duration_ms";
inline constexpr char kEnumValues[] = "enum_values";
inline constexpr char kExposed[] = "exposed";
inline constexpr char kFrom[] = "from";
// Two numbered ids, kept apart from the general kId.
inline constexpr char kId1[] = "id1";
inline constexpr char kId2[] = "id2";
inline constexpr char kItemName[] = "item_name";
inline constexpr char kMax[] = "max";
inline constexpr char kMaxCount[] = "max_count";
inline constexpr char kMin[] = "min";
inline constexpr char kMinCount[] = "min_count";
inline constexpr char kMode[] = "mode";
inline constexpr char kMuxFunction[] = "mux_function";
inline constexpr char kNormalized[] = "normalized";
inline constexpr char kObjectIds[] = "object_ids";
inline constexpr char kParamIds[] = "param_ids";
inline constexpr char kPaused[] = "paused";
inline constexpr char kPersistent[] = "persistent";
inline constexpr char kSeparator[] = "separator";
inline constexpr char kTo[] = "to";
inline constexpr char kTriggerCondition[] = "trigger_condition";
inline constexpr char kTriggerMax[] = "trigger_max";
inline constexpr char kTriggerMin[] = "trigger_min";
inline constexpr char kType[] = "type";
inline constexpr char kUnit[] = "unit";
inline constexpr char kVariable[] = "variable";

// The document's own elements'.
inline constexpr char kBaseType[] = "base_type";
inline constexpr char kCount[] = "count";
inline constexpr char kFormula[] = "formula";
inline constexpr char kIndexList[] = "index_list";
inline constexpr char kIndexName[] = "index_name";
inline constexpr char kOverride[] = "override";
inline constexpr char kSrc[] = "src";
inline constexpr char kStart[] = "start";

// The prefixes of names built at run time: an axis, a curve's display, a pad's zoom and offset controls.
inline constexpr char kXPrefix[] = "x_";
inline constexpr char kYPrefix[] = "y_";
inline constexpr char kZPrefix[] = "z_";
// This is exactly the start of every Dot(kXCurve, …) name below, such as "x_curve.x_offset", and
// kYCurvePrefix is the start of every Dot(kYCurve, …) name. A change to the compile-time forms
// needs these prefixes changed to match.
inline constexpr char kXCurvePrefix[] = "x_curve.";
inline constexpr char kYCurvePrefix[] = "y_curve.";
// Likewise, "x_zoom_" and "y_zoom_" begin kXZoomOffset and the other X and Y zoom_ forms, and the
// offset prefixes begin the X and Y offset_ forms.
inline constexpr char kXZoomPrefix[] = "x_zoom_";
inline constexpr char kYZoomPrefix[] = "y_zoom_";
inline constexpr char kXOffsetPrefix[] = "x_offset_";
inline constexpr char kYOffsetPrefix[] = "y_offset_";

// The prefixed and dotted forms.
inline constexpr auto kTransformRx = Dot(kTransform, kRx);
// Dot(kTransform, kRx) gives "transform.rx": N = 10 and M = 3, so a TName<13>.
inline constexpr auto kTransformRy = Dot(kTransform, kRy);
inline constexpr auto kTransformRz = Dot(kTransform, kRz);
inline constexpr auto kTransformTx = Dot(kTransform, kTx);
inline constexpr auto kTransformTy = Dot(kTransform, kTy);
inline constexpr auto kTransformTz = Dot(kTransform, kTz);
// A name must be declared before it is used, so each constant here comes after every operand it
// joins; kXCurve has to precede the Dot forms built from it.
inline constexpr auto kXCurve = X(kCurve);
inline constexpr auto kXCurveId = X(kCurveId);
inline constexpr auto kXEnabled = X(kEnabled);
inline constexpr auto kXFineRatio = X(kFineRatio);
inline constexpr auto kXOffset = X(kOffset);
inline constexpr auto kXOffsetFineRatio = X(kOffsetFineRatio);
inline constexpr auto kXOffsetOffset = X(kOffsetOffset);
inline constexpr auto kXOffsetParamId = X(kOffsetParamId);
inline constexpr auto kXOffsetPositionsCount = X(kOffsetPositionsCount);
inline constexpr auto kXOffsetResponseCurve = X(kOffsetResponseCurve);
inline constexpr auto kXOffsetReverse = X(kOffsetReverse);
inline constexpr auto kXOffsetScale = X(kOffsetScale);
inline constexpr auto kXOffsetZoom = X(kOffsetZoom);
inline constexpr auto kXOffsetZoomPositions = X(kOffsetZoomPositions);
inline constexpr auto kXParamId = X(kParamId);
inline constexpr auto kXParamInfoId = X(kParamInfoId);
inline constexpr auto kXPixelRange = X(kPixelRange);
inline constexpr auto kXPosition = X(kPosition);
inline constexpr auto kXPositionsCount = X(kPositionsCount);
inline constexpr auto kXRatio = X(kRatio);
inline constexpr auto kXResponseCurve = X(kResponseCurve);
inline constexpr auto kXReverse = X(kReverse);
inline constexpr auto kXScale = X(kScale);
inline constexpr auto kXSubdivCount = X(kSubdivCount);
// "x_zoom" has no trailing underscore, so kXZoomPrefix matches only the longer zoom_ names and not
// this one.
inline constexpr auto kXZoom = X(kZoom);
inline constexpr auto kXZoomFineRatio = X(kZoomFineRatio);
inline constexpr auto kXZoomOffset = X(kZoomOffset);
inline constexpr auto kXZoomParamId = X(kZoomParamId);
inline constexpr auto kXZoomPositions = X(kZoomPositions);
inline constexpr auto kXZoomPositionsCount = X(kZoomPositionsCount);
inline constexpr auto kXZoomResponseCurve = X(kZoomResponseCurve);
inline constexpr auto kXZoomReverse = X(kZoomReverse);
inline constexpr auto kXZoomScale = X(kZoomScale);
inline constexpr auto kXZoomZoom = X(kZoomZoom);
inline constexpr auto kXZoomZoomPositions = X(kZoomZoomPositions);
inline constexpr auto kYCurve = Y(kCurve);
// Placed right after kYCurve because it needs only kYCurve and the X forms above it; it reads
// "y_curve.x_offset".
inline constexpr auto kYCurveXOffset = Dot(kYCurve, kXOffset);
inline constexpr auto kYCurveXPositionsCount = Dot(kYCurve, kXPositionsCount);
inline constexpr auto kYCurveXResponseCurve = Dot(kYCurve, kXResponseCurve);
inline constexpr auto kYCurveXReverse = Dot(kYCurve, kXReverse);
inline constexpr auto kYCurveXScale = Dot(kYCurve, kXScale);
inline constexpr auto kYCurveXZoom = Dot(kYCurve, kXZoom);
inline constexpr auto kYCurveXZoomPositions = Dot(kYCurve, kXZoomPositions);
inline constexpr auto kYCurveId = Y(kCurveId);
inline constexpr auto kYEnabled = Y(kEnabled);
inline constexpr auto kYFineRatio = Y(kFineRatio);
inline constexpr auto kYOffset = Y(kOffset);
inline constexpr auto kYOffsetFineRatio = Y(kOffsetFineRatio);
inline constexpr auto kYOffsetOffset = Y(kOffsetOffset);
inline constexpr auto kYOffsetParamId = Y(kOffsetParamId);
inline constexpr auto kYOffsetPositionsCount = Y(kOffsetPositionsCount);
inline constexpr auto kYOffsetResponseCurve = Y(kOffsetResponseCurve);
inline constexpr auto kYOffsetReverse = Y(kOffsetReverse);
inline constexpr auto kYOffsetScale = Y(kOffsetScale);
inline constexpr auto kYOffsetZoom = Y(kOffsetZoom);
inline constexpr auto kYOffsetZoomPositions = Y(kOffsetZoomPositions);
inline constexpr auto kYParamId = Y(kParamId);
inline constexpr auto kYParamInfoId = Y(kParamInfoId);
inline constexpr auto kYPixelRange = Y(kPixelRange);
inline constexpr auto kYPosition = Y(kPosition);
inline constexpr auto kYPositionsCount = Y(kPositionsCount);
inline constexpr auto kYRatio = Y(kRatio);
inline constexpr auto kYResponseCurve = Y(kResponseCurve);
inline constexpr auto kYReverse = Y(kReverse);
inline constexpr auto kYScale = Y(kScale);
inline constexpr auto kYSubdivCount = Y(kSubdivCount);
inline constexpr auto kYZoom = Y(kZoom);
inline constexpr auto kYZoomFineRatio = Y(kZoomFineRatio);
inline constexpr auto kYZoomOffset = Y(kZoomOffset);
inline constexpr auto kYZoomParamId = Y(kZoomParamId);
inline constexpr auto kYZoomPositions = Y(kZoomPositions);
inline constexpr auto kYZoomPositionsCount = Y(kZoomPositionsCount);
inline constexpr auto kYZoomResponseCurve = Y(kZoomResponseCurve);
inline constexpr auto kYZoomReverse = Y(kZoomReverse);
inline constexpr auto kYZoomScale = Y(kZoomScale);
inline constexpr auto kYZoomZoom = Y(kZoomZoom);
inline constexpr auto kYZoomZoomPositions = Y(kZoomZoomPositions);
// The z axis gets a shorter set here: no curve or subdiv names and none of the offset_ or zoom_
// family forms. kZZoomPositions prefixes the base name zoom_positions.
inline constexpr auto kZEnabled = Z(kEnabled);
inline constexpr auto kZFineRatio = Z(kFineRatio);
inline constexpr auto kZOffset = Z(kOffset);
inline constexpr auto kZParamId = Z(kParamId);
inline constexpr auto kZParamInfoId = Z(kParamInfoId);
inline constexpr auto kZPixelRange = Z(kPixelRange);
inline constexpr auto kZPosition = Z(kPosition);
inline constexpr auto kZPositionsCount = Z(kPositionsCount);
inline constexpr auto kZRatio = Z(kRatio);
inline constexpr auto kZResponseCurve = Z(kResponseCurve);
inline constexpr auto kZReverse = Z(kReverse);
inline constexpr auto kZScale = Z(kScale);
inline constexpr auto kZZoom = Z(kZoom);
inline constexpr auto kZZoomPositions = Z(kZoomPositions);
// The kXCurveY names need kYOffset and the other Y forms, so this block comes after them. Each of
// the four axis-by-curve blocks joins the same seven members: offset, positions_count,
// response_curve, reverse, scale, zoom and zoom_positions.
inline constexpr auto kXCurveXOffset = Dot(kXCurve, kXOffset);
inline constexpr auto kXCurveXPositionsCount = Dot(kXCurve, kXPositionsCount);
inline constexpr auto kXCurveXResponseCurve = Dot(kXCurve, kXResponseCurve);
inline constexpr auto kXCurveXReverse = Dot(kXCurve, kXReverse);
inline constexpr auto kXCurveXScale = Dot(kXCurve, kXScale);
inline constexpr auto kXCurveXZoom = Dot(kXCurve, kXZoom);
inline constexpr auto kXCurveXZoomPositions = Dot(kXCurve, kXZoomPositions);
inline constexpr auto kXCurveYOffset = Dot(kXCurve, kYOffset);
inline constexpr auto kXCurveYPositionsCount = Dot(kXCurve, kYPositionsCount);
inline constexpr auto kXCurveYResponseCurve = Dot(kXCurve, kYResponseCurve);
inline constexpr auto kXCurveYReverse = Dot(kXCurve, kYReverse);
inline constexpr auto kXCurveYScale = Dot(kXCurve, kYScale);
inline constexpr auto kXCurveYZoom = Dot(kXCurve, kYZoom);
inline constexpr auto kXCurveYZoomPositions = Dot(kXCurve, kYZoomPositions);
// Completes the four combinations, for example "y_curve.y_zoom_positions".
inline constexpr auto kYCurveYOffset = Dot(kYCurve, kYOffset);
inline constexpr auto kYCurveYPositionsCount = Dot(kYCurve, kYPositionsCount);
inline constexpr auto kYCurveYResponseCurve = Dot(kYCurve, kYResponseCurve);
inline constexpr auto kYCurveYReverse = Dot(kYCurve, kYReverse);
inline constexpr auto kYCurveYScale = Dot(kYCurve, kYScale);
inline constexpr auto kYCurveYZoom = Dot(kYCurve, kYZoom);
inline constexpr auto kYCurveYZoomPositions = Dot(kYCurve, kYZoomPositions);
// "window.opacity": the opacity name placed under the root's kWindow name.
inline constexpr auto kWindowOpacity = Dot(kWindow, kOpacity);
// Per-axis forms of comment, default, enum_values, max, min, name, type and unit, eight for each
// of X, Y and Z. kComment and kName come from the root's group, the rest from the model elements'
// group.
inline constexpr auto kXComment = X(kComment);
inline constexpr auto kXDefault = X(kDefault);
inline constexpr auto kXEnumValues = X(kEnumValues);
inline constexpr auto kXMax = X(kMax);
inline constexpr auto kXMin = X(kMin);
inline constexpr auto kXName = X(kName);
inline constexpr auto kXType = X(kType);
inline constexpr auto kXUnit = X(kUnit);
inline constexpr auto kYComment = Y(kComment);
inline constexpr auto kYDefault = Y(kDefault);
inline constexpr auto kYEnumValues = Y(kEnumValues);
inline constexpr auto kYMax = Y(kMax);
inline constexpr auto kYMin = Y(kMin);
inline constexpr auto kYName = Y(kName);
inline constexpr auto kYType = Y(kType);
inline constexpr auto kYUnit = Y(kUnit);
inline constexpr auto kZComment = Z(kComment);
inline constexpr auto kZDefault = Z(kDefault);
inline constexpr auto kZEnumValues = Z(kEnumValues);
inline constexpr auto kZMax = Z(kMax);
inline constexpr auto kZMin = Z(kMin);
inline constexpr auto kZName = Z(kName);
inline constexpr auto kZType = Z(kType);
// "z_unit", a TName<7>, closes the list.
inline constexpr auto kZUnit = Z(kUnit);

} // namespace Zindel::SkinEngine::AttributeNames
