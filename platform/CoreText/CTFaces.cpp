// The catalogue of installed faces and the faces made from it.
#include "platform/CoreText/CTFaces.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <strings.h>

namespace Zindel::Platform::CT
{

// Running total that GetGlyphs adds its cache hits to with relaxed ordering.
// ZindelCTGlyphCacheHitCount reads it, so it only counts and orders no other memory.
std::atomic<long> g_glyphCacheHits{0};

namespace
{

// InterfaceFace looks this family up through FindFace first. When no installed face matches, it
// takes the catalogue's first face in sorted order instead.
constexpr const char* kInterfaceFamily = "DejaVu Sans";

// What fontconfig reports for one face of one file. Faces can be chosen from it without opening
// any file; Face opens the FreeType and Cairo faces from file and index only when that entry is
// first asked for.
struct SFaceInfo
{
    std::string file;
    int index = 0;
    std::vector<std::string> families; // the first is the face's own family
    std::vector<std::string> fullNames;
    std::string postScriptName;
    // These defaults stay when fontconfig gives no value, because the constructor passes the same
    // constants to Integer as fallbacks.
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    int width = FC_WIDTH_NORMAL;
    // Only weights at or above fontconfig's bold count as bold, so a weight below it (such as a
    // semibold) counts as regular for Styled and for the traits fonts report.
    bool IsBold() const { return weight >= FC_WEIGHT_BOLD; }
    // Any slant other than roman, oblique included, counts as italic.
    bool IsItalic() const { return slant != FC_SLANT_ROMAN; }
};

// Collects every value of a string property in index order, stopping at the first index where
// fontconfig reports no match. A missing property gives an empty vector. The values are copied
// into std::string because the FcChar8 pointers point into the pattern, which the constructor
// destroys.
std::vector<std::string> Strings(FcPattern* pattern, const char* object)
{
    std::vector<std::string> values;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i)
    {
        values.emplace_back(reinterpret_cast<const char*>(value));
    }
    return values;
}

// Reads only the first value. The result is preset to the fallback, which is what comes back when
// fontconfig writes no integer.
int Integer(FcPattern* pattern, const char* object, int fallback)
{
    int value = fallback;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

// The single list of installed scalable faces, read once at construction and sorted, plus the
// faces built from it on demand. Indices never change after construction, so m_faces[i] always
// belongs to m_infos[i].
class CCatalogue
{
public:
    CCatalogue()
    {
        // The FreeType library stays open for the catalogue's lifetime, because Face opens files
        // from it whenever a face is first asked for.
        FT_Init_FreeType(&m_library);
        FcConfig* config = FcInitLoadConfigAndFonts();
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME,
                                                FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr);
        // When no config loads there is no list. The loop then adds nothing, and First and Find
        // return null for the empty catalogue.
        FcFontSet* fonts = config ? FcFontList(config, pattern, objects) : nullptr;
        for (int i = 0; fonts && i < fonts->nfont; ++i)
        {
            FcPattern* font = fonts->fonts[i];
            SFaceInfo info;
            const auto files = Strings(font, FC_FILE);
            info.families = Strings(font, FC_FAMILY);
            // An entry needs a file to open and a family to match Styled against, so patterns
            // missing either are dropped.
            if (files.empty() || info.families.empty())
            {
                continue;
            }
            info.file = files.front();
            info.index = Integer(font, FC_INDEX, 0);
            info.fullNames = Strings(font, FC_FULLNAME);
            const auto postScript = Strings(font, FC_POSTSCRIPT_NAME);
            info.postScriptName = postScript.empty() ? std::string() : postScript.front();
            info.weight = Integer(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
            info.slant = Integer(font, FC_SLANT, FC_SLANT_ROMAN);
            info.width = Integer(font, FC_WIDTH, FC_WIDTH_NORMAL);
            m_infos.push_back(std::move(info));
        }
        // A fixed order, whatever order fontconfig lists the files in.
        std::sort(m_infos.begin(), m_infos.end(),
                  [](const SFaceInfo& a, const SFaceInfo& b)
                  { return a.file != b.file ? a.file < b.file : a.index < b.index; });
        // One empty slot per entry, sized once here. Face fills the slots and never grows the
        // vector.
        m_faces.resize(m_infos.size());
        if (fonts)
        {
            FcFontSetDestroy(fonts);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        if (config)
        {
            FcConfigDestroy(config);
        }
    }

    // The best face of the list for a name: the widest choice first, then the closest to regular.
    const CFace* Find(std::string_view name)
    {
        // An empty name matches nothing. CTFontCreateWithName then falls back to the interface
        // face.
        if (name.empty())
        {
            return nullptr;
        }
        // An exact, case-sensitive PostScript name wins over everything else. On duplicates, the
        // first entry in sorted order wins.
        for (size_t i = 0; i < m_infos.size(); ++i)
        {
            if (m_infos[i].postScriptName == name)
            {
                return Face(i);
            }
        }
        // Full names are compared without regard to case. The first match in sorted order wins.
        for (size_t i = 0; i < m_infos.size(); ++i)
        {
            for (const auto& full : m_infos[i].fullNames)
            {
                if (SameName(full, name))
                {
                    return Face(i);
                }
            }
        }
        // A family name takes the family's face nearest normal width and regular upright. For
        // example, Regular (weight 80) scores 0 against Bold (weight 200) at |200−80|·10 = 1200,
        // so Regular is returned.
        return Best(
            [&](const SFaceInfo& info)
            {
                return std::any_of(info.families.begin(), info.families.end(),
                                   [&](const std::string& family) { return SameName(family, name); });
            },
            FC_WIDTH_NORMAL, false, false);
    }

    // Entry 0 is the face of the lowest file path and index, because of the sort in the
    // constructor.
    const CFace* First() { return m_infos.empty() ? nullptr : Face(0); }

    const CFace* Styled(const CFace& of, bool bold, bool italic)
    {
        // The filter requires the entry's own family and exactly the asked traits. When no face
        // has those traits the result is null, not a near style. Among the faces that pass, Best
        // prefers the width of the given face.
        return Best(
            [&](const SFaceInfo& info) {
                return info.families.front() == of.Family() && info.IsBold() == bold &&
                       info.IsItalic() == italic;
            },
            of.Width(), bold, italic);
    }

private:
    static bool SameName(const std::string& a, std::string_view b)
    {
        // Both lengths must match first. strncasecmp then compares exactly that many bytes, so the
        // string_view need not be null-terminated.
        return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
    }

    // Among the faces that pass, the one nearest the width, then the weight and slant asked for.
    template <class Filter>
    const CFace* Best(Filter filter, int width, bool bold, bool italic)
    {
        // Width differences dominate the score. Fontconfig widths lie 50 to 200, and any weight
        // gap times 10 plus the italic bit stays below one width step of 100000. For example,
        // asked width 100 and regular: a bold normal-width face scores 1200, while a regular
        // condensed face (width 87) scores 1300000, so the bold normal-width face wins. The strict
        // < keeps the earliest entry on ties.
        const int weight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
        // m_infos.size() marks that nothing has passed the filter yet.
        size_t best = m_infos.size();
        long bestScore = 0;
        for (size_t i = 0; i < m_infos.size(); ++i)
        {
            const SFaceInfo& info = m_infos[i];
            if (!filter(info))
            {
                continue;
            }
            const long score = std::labs(info.width - width) * 100000L +
                               std::labs(info.weight - weight) * 10L + (info.IsItalic() != italic ? 1 : 0);
            if (best == m_infos.size() || score < bestScore)
            {
                best = i;
                bestScore = score;
            }
        }
        return best < m_infos.size() ? Face(best) : nullptr;
    }

    const CFace* Face(size_t i)
    {
        // The lock makes each face get built at most once, so concurrent callers receive the same
        // pointer. A failed open returns null and leaves the slot empty, so a later call tries the
        // file again.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_faces[i])
        {
            const SFaceInfo& info = m_infos[i];
            // Two FreeType faces of the file: ours for metrics, and Cairo's (made for an FT face, so that no
            // fontconfig setting of the machine reaches the drawing).
            FT_Face face = nullptr;
            FT_Face drawn = nullptr;
            if (!m_library || FT_New_Face(m_library, info.file.c_str(), info.index, &face) != 0)
            {
                return nullptr;
            }
            if (FT_New_Face(m_library, info.file.c_str(), info.index, &drawn) != 0)
            {
                FT_Done_Face(face);
                return nullptr;
            }
            // Cairo is given the second FreeType face with load flags 0. Neither FreeType face is
            // released here, in line with faces living as long as the process.
            cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(drawn, 0);
            m_faces[i] = std::make_unique<CFace>(info.families.front(), info.IsBold(), info.IsItalic(),
                                                 info.width, face, cairoFace);
        }
        return m_faces[i].get();
    }

    FT_Library m_library = nullptr;
    std::vector<SFaceInfo> m_infos;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<CFace>> m_faces;
};

CCatalogue& Catalogue()
{
    // Never destroyed: fonts and lines may outlive any static object.
    static CCatalogue* const catalogue = new CCatalogue;
    return *catalogue;
}

} // namespace

CFace::CFace(std::string family, bool bold, bool italic, int width, FT_Face face,
             cairo_font_face_t* cairoFace)
    : m_family(std::move(family)), m_bold(bold), m_italic(italic), m_width(width), m_face(face),
      m_cairoFace(cairoFace)
{
    // A face that reports 0 units per em is treated as 1000, so the divisions never divide by
    // zero. Example: ascender 800, descender −200 and height 1200 in 1000 units give ascent 0.8,
    // descent 0.2 and leading 0.2.
    const double units = face->units_per_EM > 0 ? face->units_per_EM : 1000.0;
    m_ascent = face->ascender / units;
    m_descent = -face->descender / units;
    // When the line height is below ascent plus descent, leading is clamped to 0 rather than going
    // negative.
    m_leading = std::max(0.0, face->height / units - m_ascent - m_descent);
    m_underlinePosition = face->underline_position / units;
    // Thickness is at least one font unit, so a face reporting 0 still gets a visible underline.
    m_underlineThickness = std::max(1.0, static_cast<double>(face->underline_thickness)) / units;
}

// On a miss, FreeType's glyph index (0 for a character the face lacks) is loaded unscaled and
// unhinted to read its advance in font units, then divided to ems. A failed load caches advance 0.
// Entries are never evicted, so a repeated code point counts as a hit even within the same call:
// "aa" on an empty cache gives one miss and one hit.
void CFace::GetGlyphs(const std::vector<uint32_t>& codePoints, std::vector<SGlyph>& glyphs) const
{
    glyphs.clear();
    glyphs.reserve(codePoints.size());
    long hits = 0;
    // The lock guards both the cache and m_face, since a FreeType face must not be used from two
    // threads at once.
    std::lock_guard<std::mutex> lock(m_mutex);
    const double units = m_face->units_per_EM > 0 ? m_face->units_per_EM : 1000.0;
    for (const uint32_t code : codePoints)
    {
        auto found = m_glyphs.find(code);
        if (found != m_glyphs.end())
        {
            ++hits;
        }
        else
        {
            SGlyph glyph{FT_Get_Char_Index(m_face, code), 0.0};
            if (FT_Load_Glyph(m_face, static_cast<FT_UInt>(glyph.index),
                              FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
            {
                glyph.advance = m_face->glyph->advance.x / units;
            }
            found = m_glyphs.emplace(code, glyph).first;
        }
        glyphs.push_back(found->second);
    }
    // The total is added once per call rather than once per glyph, which keeps atomic traffic low.
    g_glyphCacheHits.fetch_add(hits, std::memory_order_relaxed);
}

const CFace* FindFace(std::string_view name)
{
    return Catalogue().Find(name);
}

const CFace* InterfaceFace()
{
    // Resolved once. Every later call returns the same pointer, including a null one when the
    // catalogue is empty.
    static const CFace* const face = []
    {
        const CFace* found = FindFace(kInterfaceFamily);
        return found ? found : Catalogue().First();
    }();
    return face;
}

const CFace* FindStyledFace(const CFace& of, bool bold, bool italic)
{
    return Catalogue().Styled(of, bold, italic);
}

const cairo_font_options_t* FontOptions(bool antialias)
{
    // Hinting and hinted metrics are off so that Cairo places glyphs by the same unhinted advances
    // GetGlyphs measures. The two option sets differ only in antialiasing.
    const auto make = [](cairo_antialias_t mode)
    {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, mode);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        return options;
    };
    // Each option set is made once and never destroyed, so the returned pointer stays valid for
    // callers holding it.
    static cairo_font_options_t* const smooth = make(CAIRO_ANTIALIAS_GRAY);
    static cairo_font_options_t* const sharp = make(CAIRO_ANTIALIAS_NONE);
    return antialias ? smooth : sharp;
}

} // namespace Zindel::Platform::CT
