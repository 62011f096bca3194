// A font that makes and owns its native font, and the process-wide default font.
#pragma once

#include "core/events/TCommand.h"
#include "graphics/CFontDescription.h"

namespace Zindel::Graphics
{

class CFont : public CFontDescription, public virtual IFont
{
public:
    // Takes the native font over (may be null); the description is filled from it, or the defaults.
    explicit CFont(CTFontRef nativeFont = nullptr);
    explicit CFont(const IFontDescription& description);
    CFont(const CFont& other);
    CFont& operator=(const CFont&) = delete;
    ~CFont() override;

    virtual void SetDescription(const IFont& font);
    virtual void SetDescription(const CFontDescription& description);
    IFont* Clone() const override;
    // Made from the description when the description changed, or when there is none yet.
    CTFontRef GetNativeFont() override;
    CTFontRef GetNativeFont() const override;
    // Takes the native font over (may be null) and fills the description from it.
    virtual void SetNativeFont(CTFontRef nativeFont);
    // Hands the native font to the caller, who then owns it.
    virtual CTFontRef DetachNativeFont();

    // The interface font, built on first use and kept until the process ends.
    static IFont& GetDefaultFont();
    static const IFontDescription& GetDefaultFontDescription();

private:
    void MarkStale() { m_stale = true; }
    void TakeNativeFont(CTFontRef nativeFont);

    mutable CTFontRef m_nativeFont = nullptr;
    mutable bool m_stale = false;
    Zindel::Core::TCommand<CFont> m_staleCommand{*this, &CFont::MarkStale};
};

} // namespace Zindel::Graphics
