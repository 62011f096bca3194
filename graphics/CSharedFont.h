// A font that borrows its native font from a font manager.
#pragma once

#include "core/events/TCommand.h"
#include "graphics/CFontDescription.h"

namespace Zindel::Graphics
{

class CFontManager;

class CSharedFont : public CFontDescription, public virtual IFont
{
public:
    CSharedFont(CFontManager& manager, const IFontDescription& description);
    explicit CSharedFont(CFontManager& manager);
    CSharedFont(const CSharedFont& other);
    CSharedFont& operator=(const CSharedFont&) = delete;
    ~CSharedFont() override;

    virtual void SetDescription(const CFontDescription& description);
    IFont* Clone() const override;
    // After a change of the description, gives the old font back and borrows the new description's.
    CTFontRef GetNativeFont() override;
    CTFontRef GetNativeFont() const override;

private:
    void MarkStale() { m_stale = true; }
    void GiveBack() const;

    CFontManager* m_manager;
    mutable CTFontRef m_borrowed = nullptr;
    // The description the font was borrowed under: the description itself may have changed since.
    mutable CFontDescription m_borrowedKey;
    mutable bool m_stale = true;
    Zindel::Core::TCommand<CSharedFont> m_staleCommand{*this, &CSharedFont::MarkStale};
};

} // namespace Zindel::Graphics
