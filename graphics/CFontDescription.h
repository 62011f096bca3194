// A font description that notifies its change event when a value changes.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/string/CCharString.h"
#include "graphics/IFont.h"

namespace Zindel::Graphics
{

class CFontDescription : public virtual IFontDescription
{
public:
    CFontDescription() = default;
    // Copies the nine values, not the listeners.
    CFontDescription(const CFontDescription& other);
    CFontDescription& operator=(const CFontDescription&) = delete;

    void SetFaceName(const char* faceName) override;
    const char* GetFaceName() const override;
    void SetWidth(int width) override;
    int GetWidth() const override;
    void SetHeight(int height) override;
    int GetHeight() const override;
    void SetQuality(int quality) override;
    int GetQuality() const override;
    void SetWeight(int weight) override;
    int GetWeight() const override;
    void SetItalic(bool italic) override;
    bool IsItalic() const override;
    void SetUnderline(bool underline) override;
    bool IsUnderline() const override;
    void SetStrikeOut(bool strikeOut) override;
    bool IsStrikeOut() const override;
    void SetEscapement(float escapement) override;
    float GetEscapement() const override;
    ~CFontDescription() override = default;

    // Copies every value and notifies once, unless the other describes the same font (IsSameFont).
    virtual void CopyFrom(const IFontDescription& other);
    virtual void CopyFrom(const CFontDescription& other);

    Zindel::Core::IEventProvider& GetChangedEvent() { return m_changedEvent; }

    // Whether two descriptions give the same native font: width, quality, underline and strike-out do not
    // count.
    static bool IsSameFont(const IFontDescription& a, const IFontDescription& b);

private:
    template <class T>
    void Store(T& member, const T& value);

    Zindel::Core::CCharString m_faceName;
    int m_width = 0;
    int m_height = 0;
    int m_quality = 1;
    int m_weight = 400;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
    float m_escapement = 0;
    Zindel::Core::CEventProvider m_changedEvent;
};

} // namespace Zindel::Graphics
