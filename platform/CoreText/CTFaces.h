// The installed faces, found through fontconfig, with their metrics and glyph caches from FreeType.
#pragma once

#include <cairo.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace Zindel::Platform::CT
{

// Glyphs found in the caches, for the test hook.
extern std::atomic<long> g_glyphCacheHits;

struct SGlyph
{
    unsigned long index;
    double advance; // in ems
};

// One face of a font file. Faces are made when first asked for and live as long as the process, so fonts
// and lines refer to them freely.
class CFace
{
public:
    CFace(std::string family, bool bold, bool italic, int width, FT_Face face, cairo_font_face_t* cairoFace);
    CFace(const CFace&) = delete;
    CFace& operator=(const CFace&) = delete;

    const std::string& Family() const { return m_family; }
    bool IsBold() const { return m_bold; }
    bool IsItalic() const { return m_italic; }
    int Width() const { return m_width; }
    cairo_font_face_t* CairoFace() const { return m_cairoFace; }

    // In ems; ascent and descent positive, underline position negative below the baseline.
    double Ascent() const { return m_ascent; }
    double Descent() const { return m_descent; }
    double Leading() const { return m_leading; }
    double UnderlinePosition() const { return m_underlinePosition; }
    double UnderlineThickness() const { return m_underlineThickness; }

    // The glyphs of the code points, from the cache where they were looked up before.
    void GetGlyphs(const std::vector<uint32_t>& codePoints, std::vector<SGlyph>& glyphs) const;

private:
    const std::string m_family;
    const bool m_bold;
    const bool m_italic;
    const int m_width;
    // Our own FreeType face for metrics; Cairo draws from a face of its own, so neither waits for the other.
    const FT_Face m_face;
    cairo_font_face_t* const m_cairoFace;
    double m_ascent = 0, m_descent = 0, m_leading = 0, m_underlinePosition = 0, m_underlineThickness = 0;
    mutable std::mutex m_mutex;
    mutable std::unordered_map<uint32_t, SGlyph> m_glyphs;
};

// By PostScript name, then full name, then family name (its regular face); null when no face has the name.
const CFace* FindFace(std::string_view name);
// DejaVu Sans; any face when it is missing; null without any face.
const CFace* InterfaceFace();
// The face of the same family and width with the given traits; null when the family has none.
const CFace* FindStyledFace(const CFace& of, bool bold, bool italic);

// The font options every line is measured and drawn with, so that results do not depend on the machine's
// fontconfig setup.
const cairo_font_options_t* FontOptions(bool antialias);

} // namespace Zindel::Platform::CT
