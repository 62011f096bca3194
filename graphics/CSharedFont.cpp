// Fonts that borrow their native font from a font manager.
#include "graphics/CSharedFont.h"

#include "graphics/CFontManager.h"

namespace Zindel::Graphics
{

CSharedFont::CSharedFont(CFontManager& manager, const IFontDescription& description) : m_manager(&manager)
{
    CopyFrom(description);
    GetChangedEvent().Connect(m_staleCommand);
}

CSharedFont::CSharedFont(CFontManager& manager) : m_manager(&manager)
{
    GetChangedEvent().Connect(m_staleCommand);
}

CSharedFont::CSharedFont(const CSharedFont& other)
    : IFontDescription(), IFont(), CFontDescription(other), m_manager(other.m_manager)
{
    GetChangedEvent().Connect(m_staleCommand);
}

CSharedFont::~CSharedFont()
{
    GiveBack();
    GetChangedEvent().Disconnect(m_staleCommand);
}

void CSharedFont::SetDescription(const CFontDescription& description)
{
    CopyFrom(description);
}

IFont* CSharedFont::Clone() const
{
    return new CSharedFont(*this);
}

CTFontRef CSharedFont::GetNativeFont()
{
    return static_cast<const CSharedFont*>(this)->GetNativeFont();
}

CTFontRef CSharedFont::GetNativeFont() const
{
    if (!m_stale)
    {
        return m_borrowed;
    }
    // Borrowing before giving back keeps an entry whose key did not change alive between the two steps.
    CTFontRef borrowed = m_manager->AcquireFont(*this);
    GiveBack();
    m_borrowed = borrowed;
    m_borrowedKey.CopyFrom(*this);
    m_stale = false;
    return m_borrowed;
}

void CSharedFont::GiveBack() const
{
    if (m_borrowed)
    {
        m_manager->ReleaseFont(m_borrowedKey);
        m_borrowed = nullptr;
    }
}

} // namespace Zindel::Graphics
