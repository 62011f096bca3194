// The attributes that several skin elements read alike, each group documented once.
#pragma once

#include "skin/document/SkinAttributeNames.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/PropertySets.h"

namespace Zindel::SkinEngine::AttributeGroups
{

namespace A = AttributeNames;
namespace P = PropertySets;

// The single attribute of the identity group. Because it is declared inline constexpr, this array
// and every array below has one definition, which every file that includes this header shares.
inline constexpr const char* kIdentityNames[] = {A::kId};
// This group gives only a title, a description and the names. With no fourth initializer it passes
// no property sets. kTextStyle, kLightWidget, kValueText and each image and frame group are built
// the same way.
inline constexpr SAttributeGroup kIdentity = {
    "Identity", "The name its properties are published under; an element without one publishes nothing.",
    kIdentityNames};
// Ten attributes: eight font settings, then the text colour and the text decoration.
inline constexpr const char* kTextStyleNames[] = {
    A::kFontFace,  A::kFontSize,       A::kFontHeight,  A::kFontWidth, A::kFontWeight,
    A::kFontStyle, A::kFontEscapement, A::kFontQuality, A::kTextColor, A::kTextDecoration};
// The description is the only place in this table that records that nested elements inherit these
// attributes.
inline constexpr SAttributeGroup kTextStyle = {
    "Text style", "The font and colour of its text, which the elements inside it inherit.", kTextStyleNames};
// Fourteen attributes: the cell's width and height, its alignment and position on each axis, flex,
// the overall, horizontal and vertical margins, spacing, the alignment of the content inside, and
// display.
inline constexpr const char* kLayoutCellNames[] = {
    A::kWidth,  A::kHeight,  A::kHAlign,  A::kVAlign,  A::kHPosition,      A::kVPosition,      A::kFlex,
    A::kMargin, A::kHMargin, A::kVMargin, A::kSpacing, A::kInternalHAlign, A::kInternalVAlign, A::kDisplay};
// Two property sets. kGroupCell also appears in kWidgetProperties, so an element that takes both
// groups gets that set listed in each.
inline constexpr const SPropertySet* kLayoutCellProperties[] = {&P::kPlacement, &P::kGroupCell};
// The description is split over two literals, which the compiler joins into one string.
inline constexpr SAttributeGroup kLayoutCell = {"Layout cell",
                                                "The size and place of its layout cell in the parent cell, "
                                                "and how the cell aligns and spaces its content.",
                                                kLayoutCellNames, kLayoutCellProperties};
// Eight attributes. kLayoutType sits with the widget rather than with kLayoutCell, which matches
// the description's last words about how the widget lays out its content.
inline constexpr const char* kWidgetNames[] = {A::kLayoutType, A::kCursor,  A::kVisible,     A::kEnabled,
                                               A::kAutoFocus,  A::kOpacity, A::kAntiFlicker, A::kBuffered};
// Five property sets; only kCurvesDisplay has more, with six. kEnabled and kWidgetVisibility are
// sets of their own beside kWidget.
inline constexpr const SPropertySet* kWidgetProperties[] = {&P::kWidget, &P::kEnabled, &P::kWidgetVisibility,
                                                            &P::kGroupCell, &P::kGroupLayout};
// From kCursor on, the description follows the order of the names: cursor, visibility, enabled
// state, focus, opacity, then the two drawing attributes kAntiFlicker and kBuffered.
inline constexpr SAttributeGroup kWidget = {"Widget",
                                            "The cursor, visibility, enabled state, focus, opacity and "
                                            "drawing of its widget, and how the widget lays out its content.",
                                            kWidgetNames, kWidgetProperties};
// These two attributes are kept apart from kWidget, so an element can take them without the eight
// widget attributes above.
inline constexpr const char* kLightWidgetNames[] = {A::kMouseSensitive, A::kSystemWidget};
inline constexpr SAttributeGroup kLightWidget = {
    "Light widget", "Whether the widget takes the mouse, and whether it gets a native window of its own.",
    kLightWidgetNames};
// Seven attributes per display, in this order: positions count, response curve, reverse, zoom,
// offset, zoom positions and scale. The x, y and z groups below repeat them in the same order with
// their axis prefix, so a new display attribute needs an entry in all four lists.
inline constexpr const char* kDisplayNames[] = {A::kPositionsCount, A::kResponseCurve, A::kReverse, A::kZoom,
                                                A::kOffset,         A::kZoomPositions, A::kScale};
// Each value display group names exactly one property set, the one that matches its axis: kDisplay
// here, and kXDisplay, kYDisplay and kZDisplay below.
inline constexpr const SPropertySet* kDisplayProperties[] = {&P::kDisplay};
// The description covers five of the seven attributes; kZoomPositions and kScale are listed but
// not described.
inline constexpr SAttributeGroup kDisplay = {"Value display",
                                             "How the value maps to positions: their count, the response "
                                             "curve, the direction, the zoom and the offset.",
                                             kDisplayNames, kDisplayProperties};
// The x axis copy of kDisplayNames, with the same seven attributes in the same slots. For example,
// kXZoom is fourth, as kZoom is.
inline constexpr const char* kXDisplayNames[] = {A::kXPositionsCount, A::kXResponseCurve, A::kXReverse,
                                                 A::kXZoom,           A::kXOffset,        A::kXZoomPositions,
                                                 A::kXScale};
inline constexpr const SPropertySet* kXDisplayProperties[] = {&P::kXDisplay};
// The description only refers back to the plain value display, so the meaning of each attribute is
// given once, in kDisplay's text.
inline constexpr SAttributeGroup kXDisplay = {
    "Value display of the x axis", "The value display of the x axis.", kXDisplayNames, kXDisplayProperties};
// The y axis copy of kDisplayNames, slot for slot.
inline constexpr const char* kYDisplayNames[] = {A::kYPositionsCount, A::kYResponseCurve, A::kYReverse,
                                                 A::kYZoom,           A::kYOffset,        A::kYZoomPositions,
                                                 A::kYScale};
inline constexpr const SPropertySet* kYDisplayProperties[] = {&P::kYDisplay};
// Built like kXDisplay, with the y names and the kYDisplay set.
inline constexpr SAttributeGroup kYDisplay = {
    "Value display of the y axis", "The value display of the y axis.", kYDisplayNames, kYDisplayProperties};
// The z axis copy of kDisplayNames, slot for slot.
inline constexpr const char* kZDisplayNames[] = {A::kZPositionsCount, A::kZResponseCurve, A::kZReverse,
                                                 A::kZZoom,           A::kZOffset,        A::kZZoomPositions,
                                                 A::kZScale};
inline constexpr const SPropertySet* kZDisplayProperties[] = {&P::kZDisplay};
// Built like kXDisplay, with the z names and the kZDisplay set.
inline constexpr SAttributeGroup kZDisplay = {
    "Value display of the z axis", "The value display of the z axis.", kZDisplayNames, kZDisplayProperties};
// Four attributes: kContent first, then the significant digits, the format and the suffix of the
// value.
inline constexpr const char* kValueTextNames[] = {A::kContent, A::kSignificantDigits, A::kValueFormat,
                                                  A::kValueSuffix};
inline constexpr SAttributeGroup kValueText = {"Value text", "How the value is written as text.",
                                               kValueTextNames};
// Five states of four files each, 5 × 4 = 20 names. For every state it lists the image, its mask,
// its mouse file and that file's mask, with the states in the order image, disabled, focus, hover,
// pushed.
inline constexpr const char* kImageStates5Names[] = {
    A::kImage,         A::kImageMask,         A::kImageMouse,         A::kImageMouseMask,
    A::kImageDisabled, A::kImageDisabledMask, A::kImageDisabledMouse, A::kImageDisabledMouseMask,
    A::kImageFocus,    A::kImageFocusMask,    A::kImageFocusMouse,    A::kImageFocusMouseMask,
    A::kImageHover,    A::kImageHoverMask,    A::kImageHoverMouse,    A::kImageHoverMouseMask,
    A::kImagePushed,   A::kImagePushedMask,   A::kImagePushedMouse,   A::kImagePushedMouseMask};
// The description is one text shared word for word by every image group; only the title says which
// states a group covers.
inline constexpr SAttributeGroup kImageStates5 = {
    "Images: image and its disabled, focus, hover and pushed states",
    "An image file with its mask (_mask) and the files that shape where the mouse reaches it (_mouse, "
    "_mouse_mask); each state has files of its own.",
    kImageStates5Names};
// The first sixteen names of kImageStates5, which is that list without the four pushed files: 4
// states × 4 = 16.
inline constexpr const char* kImageStates4Names[] = {
    A::kImage,         A::kImageMask,         A::kImageMouse,         A::kImageMouseMask,
    A::kImageDisabled, A::kImageDisabledMask, A::kImageDisabledMouse, A::kImageDisabledMouseMask,
    A::kImageFocus,    A::kImageFocusMask,    A::kImageFocusMouse,    A::kImageFocusMouseMask,
    A::kImageHover,    A::kImageHoverMask,    A::kImageHoverMouse,    A::kImageHoverMouseMask};
// The title drops "pushed" to match the sixteen names.
inline constexpr SAttributeGroup kImageStates4 = {
    "Images: image and its disabled, focus and hover states",
    "An image file with its mask (_mask) and the files that shape where the mouse reaches it (_mouse, "
    "_mouse_mask); each state has files of its own.",
    kImageStates4Names};
// The first eight names of kImageStates5: the image and its disabled state, 2 × 4 = 8.
inline constexpr const char* kImageStates2Names[] = {
    A::kImage,         A::kImageMask,         A::kImageMouse,         A::kImageMouseMask,
    A::kImageDisabled, A::kImageDisabledMask, A::kImageDisabledMouse, A::kImageDisabledMouseMask};
// The title names the two states its eight names cover.
inline constexpr SAttributeGroup kImageStates2 = {
    "Images: image and its disabled state",
    "An image file with its mask (_mask) and the files that shape where the mouse reaches it (_mouse, "
    "_mouse_mask); each state has files of its own.",
    kImageStates2Names};
// The first four names of each image list above: a single state, 1 × 4 = 4.
inline constexpr const char* kImageNames[] = {A::kImage, A::kImageMask, A::kImageMouse, A::kImageMouseMask};
inline constexpr SAttributeGroup kImage = {
    "Images: image",
    "An image file with its mask (_mask) and the files that shape where the mouse reaches it (_mouse, "
    "_mouse_mask); each state has files of its own.",
    kImageNames};
// The image_selected counterpart of kImageStates5. It keeps the same twenty slots and state order,
// with each name carrying Selected after Image.
inline constexpr const char* kImageSelectedStates5Names[] = {A::kImageSelected,
                                                             A::kImageSelectedMask,
                                                             A::kImageSelectedMouse,
                                                             A::kImageSelectedMouseMask,
                                                             A::kImageSelectedDisabled,
                                                             A::kImageSelectedDisabledMask,
                                                             A::kImageSelectedDisabledMouse,
                                                             A::kImageSelectedDisabledMouseMask,
                                                             A::kImageSelectedFocus,
                                                             A::kImageSelectedFocusMask,
                                                             A::kImageSelectedFocusMouse,
                                                             A::kImageSelectedFocusMouseMask,
                                                             A::kImageSelectedHover,
                                                             A::kImageSelectedHoverMask,
                                                             A::kImageSelectedHoverMouse,
                                                             A::kImageSelectedHoverMouseMask,
                                                             A::kImageSelectedPushed,
                                                             A::kImageSelectedPushedMask,
                                                             A::kImageSelectedPushedMouse,
                                                             A::kImageSelectedPushedMouseMask};
// The title spells the attribute family as image_selected, beside the five states.
inline constexpr SAttributeGroup kImageSelectedStates5 = {
    "Images: image_selected and its disabled, focus, hover and pushed states",
    "An image file with its mask (_mask) and the files that shape where the mouse reaches it (_mouse, "
    "_mouse_mask); each state has files of its own.",
    kImageSelectedStates5Names};
// kImageSelectedStates5 without the four pushed files: 16 names.
inline constexpr const char* kImageSelectedStates4Names[] = {A::kImageSelected,
                                                             A::kImageSelectedMask,
                                                             A::kImageSelectedMouse,
                                                             A::kImageSelectedMouseMask,
                                                             A::kImageSelectedDisabled,
                                                             A::kImageSelectedDisabledMask,
                                                             A::kImageSelectedDisabledMouse,
                                                             A::kImageSelectedDisabledMouseMask,
                                                             A::kImageSelectedFocus,
                                                             A::kImageSelectedFocusMask,
                                                             A::kImageSelectedFocusMouse,
                                                             A::kImageSelectedFocusMouseMask,
                                                             A::kImageSelectedHover,
                                                             A::kImageSelectedHoverMask,
                                                             A::kImageSelectedHoverMouse,
                                                             A::kImageSelectedHoverMouseMask};
// The title drops "pushed" to match the sixteen names.
inline constexpr SAttributeGroup kImageSelectedStates4 = {
    "Images: image_selected and its disabled, focus and hover states",
    "An image file with its mask (_mask) and the files that shape where the mouse reaches it (_mouse, "
    "_mouse_mask); each state has files of its own.",
    kImageSelectedStates4Names};
// The first eight selected names: the selected image and its disabled state.
inline constexpr const char* kImageSelectedStates2Names[] = {A::kImageSelected,
                                                             A::kImageSelectedMask,
                                                             A::kImageSelectedMouse,
                                                             A::kImageSelectedMouseMask,
                                                             A::kImageSelectedDisabled,
                                                             A::kImageSelectedDisabledMask,
                                                             A::kImageSelectedDisabledMouse,
                                                             A::kImageSelectedDisabledMouseMask};
// The title names the two states its eight names cover.
inline constexpr SAttributeGroup kImageSelectedStates2 = {
    "Images: image_selected and its disabled state",
    "An image file with its mask (_mask) and the files that shape where the mouse reaches it (_mouse, "
    "_mouse_mask); each state has files of its own.",
    kImageSelectedStates2Names};
// The four files of the selected image alone.
inline constexpr const char* kImageSelectedNames[] = {A::kImageSelected, A::kImageSelectedMask,
                                                      A::kImageSelectedMouse, A::kImageSelectedMouseMask};
// One state, four names, in the same slot order as kImageNames.
inline constexpr SAttributeGroup kImageSelected = {
    "Images: image_selected",
    "An image file with its mask (_mask) and the files that shape where the mouse reaches it (_mouse, "
    "_mouse_mask); each state has files of its own.",
    kImageSelectedNames};
// The thumb_image counterpart, built the same way: five states of four files, twenty names. The
// image, image_selected and thumb_image families each have groups of five, four, two and one
// state, which makes twelve groups of one shape.
inline constexpr const char* kThumbImageStates5Names[] = {A::kThumbImage,
                                                          A::kThumbImageMask,
                                                          A::kThumbImageMouse,
                                                          A::kThumbImageMouseMask,
                                                          A::kThumbImageDisabled,
                                                          A::kThumbImageDisabledMask,
                                                          A::kThumbImageDisabledMouse,
                                                          A::kThumbImageDisabledMouseMask,
                                                          A::kThumbImageFocus,
                                                          A::kThumbImageFocusMask,
                                                          A::kThumbImageFocusMouse,
                                                          A::kThumbImageFocusMouseMask,
                                                          A::kThumbImageHover,
                                                          A::kThumbImageHoverMask,
                                                          A::kThumbImageHoverMouse,
                                                          A::kThumbImageHoverMouseMask,
                                                          A::kThumbImagePushed,
                                                          A::kThumbImagePushedMask,
                                                          A::kThumbImagePushedMouse,
                                                          A::kThumbImagePushedMouseMask};
// The title spells the family as thumb_image, beside the five states.
inline constexpr SAttributeGroup kThumbImageStates5 = {
    "Images: thumb_image and its disabled, focus, hover and pushed states",
    "An image file with its mask (_mask) and the files that shape where the mouse reaches it (_mouse, "
    "_mouse_mask); each state has files of its own.",
    kThumbImageStates5Names};
// kThumbImageStates5 without the four pushed files: 16 names.
inline constexpr const char* kThumbImageStates4Names[] = {A::kThumbImage,
                                                          A::kThumbImageMask,
                                                          A::kThumbImageMouse,
                                                          A::kThumbImageMouseMask,
                                                          A::kThumbImageDisabled,
                                                          A::kThumbImageDisabledMask,
                                                          A::kThumbImageDisabledMouse,
                                                          A::kThumbImageDisabledMouseMask,
                                                          A::kThumbImageFocus,
                                                          A::kThumbImageFocusMask,
                                                          A::kThumbImageFocusMouse,
                                                          A::kThumbImageFocusMouseMask,
                                                          A::kThumbImageHover,
                                                          A::kThumbImageHoverMask,
                                                          A::kThumbImageHoverMouse,
                                                          A::kThumbImageHoverMouseMask};
// The title drops "pushed" to match the sixteen names.
inline constexpr SAttributeGroup kThumbImageStates4 = {
    "Images: thumb_image and its disabled, focus and hover states",
    "An image file with its mask (_mask) and the files that shape where the mouse reaches it (_mouse, "
    "_mouse_mask); each state has files of its own.",
    kThumbImageStates4Names};
// The first eight thumb names: the thumb image and its disabled state.
inline constexpr const char* kThumbImageStates2Names[] = {A::kThumbImage,
                                                          A::kThumbImageMask,
                                                          A::kThumbImageMouse,
                                                          A::kThumbImageMouseMask,
                                                          A::kThumbImageDisabled,
                                                          A::kThumbImageDisabledMask,
                                                          A::kThumbImageDisabledMouse,
                                                          A::kThumbImageDisabledMouseMask};
// The title names the two states its eight names cover.
inline constexpr SAttributeGroup kThumbImageStates2 = {
    "Images: thumb_image and its disabled state",
    "An image file with its mask (_mask) and the files that shape where the mouse reaches it (_mouse, "
    "_mouse_mask); each state has files of its own.",
    kThumbImageStates2Names};
// The four files of the thumb image alone.
inline constexpr const char* kThumbImageNames[] = {A::kThumbImage, A::kThumbImageMask, A::kThumbImageMouse,
                                                   A::kThumbImageMouseMask};
// One state, four names, in the same slot order as kImageNames.
inline constexpr SAttributeGroup kThumbImage = {
    "Images: thumb_image",
    "An image file with its mask (_mask) and the files that shape where the mouse reaches it (_mouse, "
    "_mouse_mask); each state has files of its own.",
    kThumbImageNames};
// Nine frame positions, row by row from top left to bottom right, each with the four files of an
// image: 9 × 4 = 36 names.
inline constexpr const char* kGroupBoxFrameNames[] = {
    A::kImageTopLeft,     A::kImageTopLeftMask,     A::kImageTopLeftMouse,     A::kImageTopLeftMouseMask,
    A::kImageTop,         A::kImageTopMask,         A::kImageTopMouse,         A::kImageTopMouseMask,
    A::kImageTopRight,    A::kImageTopRightMask,    A::kImageTopRightMouse,    A::kImageTopRightMouseMask,
    A::kImageLeft,        A::kImageLeftMask,        A::kImageLeftMouse,        A::kImageLeftMouseMask,
    A::kImageCenter,      A::kImageCenterMask,      A::kImageCenterMouse,      A::kImageCenterMouseMask,
    A::kImageRight,       A::kImageRightMask,       A::kImageRightMouse,       A::kImageRightMouseMask,
    A::kImageBottomLeft,  A::kImageBottomLeftMask,  A::kImageBottomLeftMouse,  A::kImageBottomLeftMouseMask,
    A::kImageBottom,      A::kImageBottomMask,      A::kImageBottomMouse,      A::kImageBottomMouseMask,
    A::kImageBottomRight, A::kImageBottomRightMask, A::kImageBottomRightMouse, A::kImageBottomRightMouseMask};
// Each position has a single set of four files and no disabled, focus, hover or pushed files,
// unlike the state groups.
inline constexpr SAttributeGroup kGroupBoxFrame = {
    "Frame images", "The nine images of the frame, each with its mask and mouse files.", kGroupBoxFrameNames};
// Two curves, x and y, each with both axes, and each axis with the seven display attributes: 2 × 2
// × 7 = 28 names. They are ordered by curve, then by axis, then in the attribute order of
// kDisplayNames.
inline constexpr const char* kCurvesDisplayNames[] = {
    A::kXCurveXPositionsCount, A::kXCurveXResponseCurve,  A::kXCurveXReverse,
    A::kXCurveXZoom,           A::kXCurveXOffset,         A::kXCurveXZoomPositions,
    A::kXCurveXScale,          A::kXCurveYPositionsCount, A::kXCurveYResponseCurve,
    A::kXCurveYReverse,        A::kXCurveYZoom,           A::kXCurveYOffset,
    A::kXCurveYZoomPositions,  A::kXCurveYScale,          A::kYCurveXPositionsCount,
    A::kYCurveXResponseCurve,  A::kYCurveXReverse,        A::kYCurveXZoom,
    A::kYCurveXOffset,         A::kYCurveXZoomPositions,  A::kYCurveXScale,
    A::kYCurveYPositionsCount, A::kYCurveYResponseCurve,  A::kYCurveYReverse,
    A::kYCurveYZoom,           A::kYCurveYOffset,         A::kYCurveYZoomPositions,
    A::kYCurveYScale};
// Three sets per curve, its x display, y display and orientation: 2 × 3 = 6. No name among the 28
// matches the orientation sets.
inline constexpr const SPropertySet* kCurvesDisplayProperties[] = {
    &P::kXCurveXDisplay, &P::kXCurveYDisplay, &P::kXCurveOrientation,
    &P::kYCurveXDisplay, &P::kYCurveYDisplay, &P::kYCurveOrientation};
// Each name already carries its curve prefix, XCurve or YCurve, then its axis, which is how the
// description's "under the curve's name" shows in the list.
inline constexpr SAttributeGroup kCurvesDisplay = {
    "Value display of both curves", "The value display of both axes of each curve, under the curve's name.",
    kCurvesDisplayNames, kCurvesDisplayProperties};

} // namespace Zindel::SkinEngine::AttributeGroups
