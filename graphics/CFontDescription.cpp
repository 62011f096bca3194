// Font descriptions: values, change notification and the comparison that decides which share a font.
#include "graphics/CFontDescription.h"

#include <cstring>

namespace Zindel::Graphics
{

// The changed event is default-constructed rather than copied, so listeners of the other
// description do not follow the copy.
CFontDescription::CFontDescription(const CFontDescription& other)
    : IFontDescription(), m_faceName(other.m_faceName), m_width(other.m_width), m_height(other.m_height),
      m_quality(other.m_quality), m_weight(other.m_weight), m_italic(other.m_italic),
      m_underline(other.m_underline), m_strikeOut(other.m_strikeOut), m_escapement(other.m_escapement)
{
}

// Notifies only on a real change, so setting a value already held fires nothing.
template <class T>
void CFontDescription::Store(T& member, const T& value)
{
    if (member != value)
    {
        member = value;
        m_changedEvent.Notify();
    }
}

void CFontDescription::SetFaceName(const char* faceName)
{
    // Compared and stored through m_faceName's own operators; as with Store, an equal name
    // notifies nothing.
    if (m_faceName != faceName)
    {
        m_faceName = faceName;
        m_changedEvent.Notify();
    }
}

const char* CFontDescription::GetFaceName() const
{
    return m_faceName.GetCString();
}
void CFontDescription::SetWidth(int width)
{
    Store(m_width, width);
}
int CFontDescription::GetWidth() const
{
    return m_width;
}
void CFontDescription::SetHeight(int height)
{
    Store(m_height, height);
}
int CFontDescription::GetHeight() const
{
    return m_height;
}
void CFontDescription::SetQuality(int quality)
{
    Store(m_quality, quality);
}
int CFontDescription::GetQuality() const
{
    return m_quality;
}
void CFontDescription::SetWeight(int weight)
{
    Store(m_weight, weight);
}
int CFontDescription::GetWeight() const
{
    return m_weight;
}
void CFontDescription::SetItalic(bool italic)
{
    Store(m_italic, italic);
}
bool CFontDescription::IsItalic() const
{
    return m_italic;
}
void CFontDescription::SetUnderline(bool underline)
{
    Store(m_underline, underline);
}
bool CFontDescription::IsUnderline() const
{
    return m_underline;
}
void CFontDescription::SetStrikeOut(bool strikeOut)
{
    Store(m_strikeOut, strikeOut);
}
bool CFontDescription::IsStrikeOut() const
{
    return m_strikeOut;
}

void CFontDescription::SetEscapement(float escapement)
{
    // Compared as floats, so a NaN never counts as a change.
    if (m_escapement < escapement || m_escapement > escapement)
    {
        m_escapement = escapement;
        m_changedEvent.Notify();
    }
}

float CFontDescription::GetEscapement() const
{
    return m_escapement;
}

void CFontDescription::CopyFrom(const IFontDescription& other)
{
    // A description equal by IsSameFont is not copied and fires nothing, even where width,
    // quality, underline or strike-out differ.
    if (IsSameFont(*this, other))
    {
        return;
    }
    // Fields are assigned directly rather than through the setters, so listeners get a single
    // notification below, after all nine fields hold the new values.
    m_escapement = other.GetEscapement();
    m_faceName = other.GetFaceName();
    m_height = other.GetHeight();
    m_italic = other.IsItalic();
    m_quality = other.GetQuality();
    m_strikeOut = other.IsStrikeOut();
    m_underline = other.IsUnderline();
    m_weight = other.GetWeight();
    m_width = other.GetWidth();
    m_changedEvent.Notify();
}

void CFontDescription::CopyFrom(const CFontDescription& other)
{
    CopyFrom(static_cast<const IFontDescription&>(other));
}

bool CFontDescription::IsSameFont(const IFontDescription& a, const IFontDescription& b)
{
    // Compares escapement, face name, height, weight and italic only; both face names must be
    // non-null C strings, as strcmp reads them. Escapement uses ==, so a NaN escapement makes two
    // descriptions differ.
    return a.GetEscapement() == b.GetEscapement() && std::strcmp(a.GetFaceName(), b.GetFaceName()) == 0 &&
           a.GetHeight() == b.GetHeight() && a.GetWeight() == b.GetWeight() && a.IsItalic() == b.IsItalic();
}

} // namespace Zindel::Graphics
