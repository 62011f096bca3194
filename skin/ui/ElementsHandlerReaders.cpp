// The attribute readers the elements share: text style and layout, pen styles, cursors, images with their
// masks and state variants; and LOAD_FONT.
#include "graphics/CFontManager.h"
#include "graphics/CPushableImageWidgetGraphics.h"
#include "graphics/CTextDrawer.h"
#include "gui/CResourcesManager.h"
#include "gui/ICursor.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/ui/AttributeText.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/ISkinUI.h"
#include "skin/ui/ImageBinding.h"
#include "skin/ui/SkinBuildSteps.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::IConstNamedAttributes;
using Core::IMessageLog;

namespace
{

using AttributeText::ReadKeyword;
using AttributeText::SKeyword;

// Clamps a 64-bit result into the int range instead of letting the cast wrap. For example,
// 3000000000 becomes INT_MAX (2147483647) and -3000000000 becomes INT_MIN.
int SaturateToInt(int64_t value)
{
    return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// A height or width attribute: a percentage of the current size with "%", relative to it with a sign.
// Computed in 64 bits, so that a large percentage of a large size saturates instead of wrapping.
bool ReadRelativeSize(const IConstNamedAttributes& attributes, const char* name, int current, int& result)
{
    AttributeText::SMeasure measure;
    if (!AttributeText::ReadIntegerMeasure(attributes.GetValue(name), measure))
    {
        // On an unreadable or absent attribute, result is left untouched, so the caller keeps the
        // size it already had.
        return false;
    }
    const auto n = static_cast<int64_t>(measure.number);
    // A percentage scales the current size before any sign is applied. For example, current 12
    // with "150%" gives 12 * 150 / 100 = 18, and a plain 20 gives 20.
    int64_t size = measure.percent ? int64_t{current} * n / 100 : n;
    if (measure.sign)
    {
        // With the sign flag set, the number read is added to the current size. For example,
        // number 3 on current 12 gives 15, and "+50%" on 12 gives 6 + 12 = 18.
        size += current;
    }
    result = SaturateToInt(size);
    return true;
}

const CNameParts& MaskSuffixes()
{
    // Built once, on the first call, as a function-local static. The single "_mask" part is what
    // FindFileVariantPath adds to find an image's mask file.
    static const CNameParts suffixes = AttributeText::MakeNameParts({"_mask"});
    return suffixes;
}

const CNameParts& MouseMaskSuffixes()
{
    // The "_mouse" then "_mask" parts name the variant file looked up for an image's mouse mask.
    static const CNameParts suffixes = AttributeText::MakeNameParts({"_mouse", "_mask"});
    return suffixes;
}

} // namespace

// Attributes are applied in a fixed order: face, font size, then height and width, then the
// keyword properties and the escapement. Because height and width come after font size, they
// override what font size set. Each keyword reader gets the font's current value as its fallback,
// so an absent or unmatched keyword leaves that property as it was.
void ApplyFontAttributes(Graphics::IFontDescription& font, const IConstNamedAttributes& attributes)
{
    if (const char* face = attributes.GetValue(A::kFontFace))
    {
        font.SetFaceName(face);
    }
    AttributeText::SMeasure fontSize;
    if (AttributeText::ReadIntegerMeasure(attributes.GetValue(A::kFontSize), fontSize))
    {
        const auto n = static_cast<int64_t>(fontSize.number);
        int64_t height = n;
        int64_t width = 0;
        // A percentage scales both the current width and height. For example, 150% of a 10x16 font
        // gives 15x24. A plain number sets only the height and resets the width to 0.
        if (fontSize.percent)
        {
            width = int64_t{font.GetWidth()} * n / 100;
            height = int64_t{font.GetHeight()} * n / 100;
        }
        if (fontSize.sign)
        {
            // A signed size adds the number to the font's current height and floors the sum at 0.
            // For example, height 16 with number -4 gives 12. The width is reset to 0.
            height = font.GetHeight() + n;
            height = height > 0 ? height : 0;
            width = 0;
        }
        font.SetHeight(SaturateToInt(height));
        font.SetWidth(SaturateToInt(width));
    }
    int size = 0;
    // Read relative to the font's state as it stands after font size, so "+2" here adds to
    // whatever font size produced.
    if (ReadRelativeSize(attributes, A::kFontHeight, font.GetHeight(), size))
    {
        font.SetHeight(size);
    }
    if (ReadRelativeSize(attributes, A::kFontWidth, font.GetWidth(), size))
    {
        font.SetWidth(size);
    }
    static const SKeyword kWeights[] = {{"bold", 700}, {"normal", 400}};
    font.SetWeight(ReadKeyword(attributes.GetValue(A::kFontWeight), kWeights, font.GetWeight()));
    static const SKeyword kDecorations[] = {{"underline", 1}, {"none", 0}};
    // The current underline flag is passed as the int fallback 0 or 1, so a missing attribute
    // keeps it, and the result is turned back into a bool by != 0.
    font.SetUnderline(
        ReadKeyword(attributes.GetValue(A::kTextDecoration), kDecorations, font.IsUnderline()) != 0);
    static const SKeyword kStyles[] = {{"italic", 1}, {"normal", 0}};
    font.SetItalic(ReadKeyword(attributes.GetValue(A::kFontStyle), kStyles, font.IsItalic()) != 0);
    static const SKeyword kQualities[] = {
        {"cleartype", 2}, {"anti_alias", 1}, {"no_anti_alias", 3}, {"default", 0}};
    font.SetQuality(ReadKeyword(attributes.GetValue(A::kFontQuality), kQualities, font.GetQuality()));
    double escapement = 0.0;
    // A turn that is not a finite number would reach the text drawing as coordinates that are none.
    if (AttributeText::ReadNumber(attributes.GetValue(A::kFontEscapement), escapement))
    {
        // Only a number the reader accepted reaches the font; it is narrowed from double to float.
        font.SetEscapement(static_cast<float>(escapement));
    }
}

// Starts the drawer from the context's current font and text colour, so the element's text style
// must already be pushed, as every caller does first. format[0] holds flags: 1 for a single line
// unless multiline is on, and 2 for word break. For example, multiline and word break both on give
// 0 | 2 = 2, and both off give 1. Entries 1 and 2 hold the vertical and horizontal alignment, 0 or
// 2 for the named edges and 1 for anything else. Always returns true.
bool ApplyTextAttributes(const ISkinBuildContext& context, Graphics::CTextDrawer& drawer,
                         const IConstNamedAttributes& attributes)
{
    drawer.SetFont(context.GetCurrentFont());
    drawer.SetTextColor(context.GetCurrentTextColor());
    drawer.SetTransparent(true);
    static const SKeyword kVertical[] = {{"top", 0}, {"bottom", 2}};
    static const SKeyword kHorizontal[] = {{"left", 0}, {"right", 2}};
    const int singleLine = AttributeText::IsOnOnlyWhenTrue(attributes.GetValue(A::kMultiline)) ? 0 : 1;
    const int wordBreak = AttributeText::IsOnOnlyWhenTrue(attributes.GetValue(A::kWordBreak)) ? 2 : 0;
    const int format[3] = {singleLine | wordBreak,
                           ReadKeyword(attributes.GetValue(A::kTextVAlign), kVertical, 1),
                           ReadKeyword(attributes.GetValue(A::kTextHAlign), kHorizontal, 1)};
    drawer.SetTextFormat(format);
    return true;
}

int GetPenStyle(const IConstNamedAttributes& attributes, const char* name)
{
    static const SKeyword kStyles[] = {{"dash", 1}, {"dot", 2}, {"dash_dot", 3}, {"dash_dot_dot", 4}};
    // A missing or unknown style name gives 0.
    return ReadKeyword(attributes.GetValue(name), kStyles, 0);
}

int GetSystemCursorKind(const char* name)
{
    static const SKeyword kCursors[] = {
        {"normal", 0}, {"hand", 1},     {"cross", 2},  {"wait", 3},         {"up", 4},
        {"size", 5},   {"size_h", 6},   {"size_v", 7}, {"size_up_left", 8}, {"size_up_right", 9},
        {"no", 10},    {"working", 11}, {"Ibeam", 12}, {"open_hand", 13},
    };
    // -1 marks a name not in the table; ReadCursor relies on it to tell an unknown system cursor
    // apart from kind 0, "normal".
    return ReadKeyword(name, kCursors, -1);
}

// Returns nullptr when the attribute is missing or empty, when no file path resolves, when a
// system name is unknown, or when the file fails to load. The last two cases log a warning.
GUI::ICursor* ReadCursor(ISkinBuildContext& context, const IConstNamedAttributes& attributes)
{
    const char* value = attributes.GetValue(A::kCursor);
    if (value == nullptr || *value == '\0')
    {
        return nullptr;
    }
    // The resolved path arrives as a char array owned here and freed on every return.
    const std::unique_ptr<char[]> path(context.GetParser().GetFilePathAttribute(attributes, A::kCursor));
    if (path == nullptr)
    {
        return nullptr;
    }
    static const char kSystemPrefix[] = "system::";
    // The prefix is searched for anywhere in the resolved path. The cursor name is the text after
    // it, so "system::hand" gives kind 1.
    if (const char* system = std::strstr(path.get(), kSystemPrefix))
    {
        // sizeof counts the terminating NUL, so subtracting 1 skips exactly the eight prefix
        // characters.
        const char* name = system + sizeof(kSystemPrefix) - 1;
        const int kind = GetSystemCursorKind(name);
        if (kind < 0)
        {
            context.LogMessage(
                IMessageLog::kWarning,
                ("'" + std::string(name) + "': unknown system cursor. Using default cursor instead.")
                    .c_str());
            return nullptr;
        }
        return GUI::CResourcesManager::CreateSystemCursor(kind);
    }
    GUI::ICursor* cursor = GUI::CResourcesManager::CreateCursorFromFile(path.get());
    if (cursor == nullptr)
    {
        context.LogMessage(IMessageLog::kWarning, ("'" + std::string(path.get()) +
                                                   "': could not load cursor. Using default cursor instead.")
                                                      .c_str());
    }
    return cursor;
}

bool LoadImage(ISkinBuildContext& context, const IConstNamedAttributes& attributes, const CNameParts& parts,
               Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask)
{
    CSkinParser::CFileSearch search(context.GetParser(), attributes);
    // Convenience overload: builds a search over these attributes for a single lookup.
    return LoadImage(context, search, parts, image, mouseMask);
}

// Resolves the image path and its two variant paths with the same search. The mask is used only
// when its file exists, and it is then baked into the cached image. The return value says whether
// a mask was used. The mouse mask is fetched from the cache separately and may come back null.
bool LoadImage(ISkinBuildContext& context, CSkinParser::CFileSearch& search, const CNameParts& parts,
               Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask)
{
    const std::unique_ptr<char[]> imagePath(search.FindFilePath(parts));
    const std::unique_ptr<char[]> maskPath(search.FindFileVariantPath(parts, MaskSuffixes()));
    const std::unique_ptr<char[]> mouseMaskPath(search.FindFileVariantPath(parts, MouseMaskSuffixes()));
    const bool hasMask = maskPath != nullptr && context.GetParser().IsExistingFile(maskPath.get());
    Graphics::CGraphicResourcesManager& cache = context.GetResources().GetGraphicResources();
    image = cache.GetImage(imagePath.get(), hasMask ? maskPath.get() : nullptr);
    // An image attribute that resolved to no path stays silent. Only a path that was found but
    // could not be read gets a warning.
    if (image == nullptr && imagePath != nullptr)
    {
        // Missing, cut short, too large or no image at all: the element is drawn without it.
        context.LogMessage(IMessageLog::kWarning,
                           ("Line " + std::to_string(context.GetParser().GetCurrentLine()) + ", '" +
                            context.GetParser().GetCurrentElementName() + "': could not read the image '" +
                            imagePath.get() + "'. The element is drawn without it.")
                               .c_str());
    }
    mouseMask = cache.GetBitmap(mouseMaskPath.get());
    return hasMask;
}

bool LoadImageAttribute(ISkinBuildContext& context, const IConstNamedAttributes& attributes, const char* name,
                        Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask)
{
    // Wraps the single attribute name as the name parts for the shared loader.
    return LoadImage(context, attributes, AttributeText::MakeNameParts({name}), image, mouseMask);
}

// Binds the five pushable states to the drawer's image indices, each under the image attribute
// name plus its suffix. The drawer is then sized to the images. Always returns true, so missing
// state images do not fail the element.
bool LoadStateImages(ISkinBuildContext& context,
                     DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                     const IConstNamedAttributes& attributes)
{
    struct SState
    {
        const char* suffix;
        int index;
    };
    // The normal picture first: the others fall back to its file.
    static const SState kStates[] = {
        {nullptr, 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}};
    // The states fall back to the same few names: one search resolves each of them once.
    CSkinParser::CFileSearch search(context.GetParser(), attributes);
    for (const SState& state : kStates)
    {
        BindImage(context, graphics, search, AttributeText::MakeNameParts({A::kImage, state.suffix}),
                  state.index);
    }
    graphics.FitSizeToImages();
    return true;
}

// Explicit instantiation, so the BindImage template is emitted here for the pushable graphics type
// and other translation units can link against it.
template bool BindImage<DataModel::GUIWidgets::CPushableImageWidgetGraphics>(
    ISkinBuildContext&, DataModel::GUIWidgets::CPushableImageWidgetGraphics&, const IConstNamedAttributes&,
    const CNameParts&, int);

namespace
{

// LOAD_FONT loads the font file for the skin's texts; it leaves nothing open and has no end handler.
class CFontElements
{
public:
    explicit CFontElements(ISkinBuildContext& context) : m_context(context) {}
    bool OnLoadFont(const IConstNamedAttributes& attributes);

private:
    // Referenced, not owned: the context must outlive this object and the registry rows that share
    // it.
    ISkinBuildContext& m_context;
};

} // namespace

void AddFontElements(ISkinBuildContext& context, IElementRegistry& registry)
{
    using TRow = TElementRow<CFontElements>;
    static constexpr const char* kLoadFontAttributes[] = {A::kFile};
    // One row: element LOAD_FONT in section "Fonts", with no id attributes, only the file
    // attribute, no attribute groups, and OnLoadFont as its start handler.
    static constexpr TRow kRows[] = {
        {{"LOAD_FONT", "Fonts", {}, kLoadFontAttributes, {}}, &CFontElements::OnLoadFont},
    };
    AddElementRows(registry, context, std::make_shared<CFontElements>(context), kRows);
}

bool CFontElements::OnLoadFont(const IConstNamedAttributes& attributes)
{
    // A missing file attribute, or one that resolves to no path, is logged as an error and fails
    // the element.
    const std::unique_ptr<char[]> path(m_context.GetParser().GetFilePathAttribute(attributes, A::kFile));
    if (path == nullptr)
    {
        m_context.LogMessage(IMessageLog::kError, "Cannot load font. \"file\" attribute missing.");
        return false;
    }
    // The file is unloaded before it is loaded again. Its path is then recorded with the skin UI
    // even when loading fails, and the load result becomes the handler's return.
    Graphics::CFontManager::UnloadFontFile(path.get());
    const bool loaded = Graphics::CFontManager::LoadFontFile(path.get());
    m_context.GetSkinUI().AddFontFile(path.get());
    if (!loaded)
    {
        m_context.LogMessage(IMessageLog::kError, ("Could not load font " + std::string(path.get())).c_str());
    }
    return loaded;
}

} // namespace Zindel::SkinEngine
