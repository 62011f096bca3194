// Fonts that own their native font, and the default font.
#include "graphics/CFont.h"

#include "graphics/CFontManager.h"
#include "graphics/CSharedFont.h"
#include "graphics/QuartzUtilities.h"

namespace Zindel::Graphics
{

CFont::CFont(CTFontRef nativeFont)
{
    // Connected before the native font is taken, so the stale flag follows later description
    // changes; TakeNativeFont clears the flag at its end.
    GetChangedEvent().Connect(m_staleCommand);
    TakeNativeFont(nativeFont);
}

CFont::CFont(const IFontDescription& description)
{
    // Copied before the connection, so the copy marks nothing; the flag is set below instead, so
    // the first GetNativeFont builds a native font from the description.
    CopyFrom(description);
    GetChangedEvent().Connect(m_staleCommand);
    m_stale = true;
}

// Copies only the description, never the native font. m_stale makes the copy build its own on
// first use, so each font releases only its own.
CFont::CFont(const CFont& other) : IFontDescription(), IFont(), CFontDescription(other), m_stale(true)
{
    GetChangedEvent().Connect(m_staleCommand);
}

CFont::~CFont()
{
    ReleaseNativeObject(m_nativeFont);
    GetChangedEvent().Disconnect(m_staleCommand);
}

void CFont::TakeNativeFont(CTFontRef nativeFont)
{
    ReleaseNativeObject(m_nativeFont);
    m_nativeFont = nativeFont;
    if (nativeFont)
    {
        FillFontDescription(nativeFont, *this);
    }
    else
    {
        CopyFrom(CFontDescription());
    }
    // Cleared last, because filling or copying the description can fire the changed event, which
    // sets the flag through m_staleCommand.
    m_stale = false;
}

void CFont::SetDescription(const IFont& font)
{
    CopyFrom(font);
}
void CFont::SetDescription(const CFontDescription& description)
{
    CopyFrom(description);
}

IFont* CFont::Clone() const
{
    return new CFont(*this);
}

CTFontRef CFont::GetNativeFont()
{
    return static_cast<const CFont*>(this)->GetNativeFont();
}

CTFontRef CFont::GetNativeFont() const
{
    // A font built without a native font makes one on demand too, so it draws in the interface face.
    if (m_stale || !m_nativeFont)
    {
        ReleaseNativeObject(m_nativeFont);
        m_nativeFont = CreateNativeFont(*this);
        m_stale = false;
    }
    return m_nativeFont;
}

void CFont::SetNativeFont(CTFontRef nativeFont)
{
    TakeNativeFont(nativeFont);
}

CTFontRef CFont::DetachNativeFont()
{
    // Goes through the const overload so the caller gets an up-to-date font. With the pointer
    // cleared, the destructor leaves it alone and the next GetNativeFont makes a new one.
    CTFontRef nativeFont = static_cast<const CFont*>(this)->GetNativeFont();
    m_nativeFont = nullptr;
    m_stale = false;
    return nativeFont;
}

namespace
{

CSharedFont& BuildDefaultFont()
{
    // The interface font is asked for once and kept for the process.
    static const CTFontRef interfaceFont = CTFontCreateUIFontForLanguage(kCTFontUIFontSystem, 0, nullptr);
    if (interfaceFont)
    {
        // The extra reference is the one the temporary CFont below takes over and releases, so the
        // static keeps its own.
        CFRetain(interfaceFont);
    }
    CFontManager& manager = CFontManager::GetProcessManager();
    static CSharedFont defaultFont(manager, CFont(interfaceFont));
    defaultFont.GetNativeFont();
    return defaultFont;
}

} // namespace

IFont& CFont::GetDefaultFont()
{
    static CSharedFont& defaultFont = BuildDefaultFont();
    return defaultFont;
}

const IFontDescription& CFont::GetDefaultFontDescription()
{
    return GetDefaultFont();
}

} // namespace Zindel::Graphics
