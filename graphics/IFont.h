// The font description interface and the font interface that can also give its native font.
#pragma once

#include "platform/CoreText/CTFont.h"

namespace Zindel::Graphics
{

// Height in pixels; weight 400 normal and 700 bold; quality 3 draws without antialiasing; the escapement in
// degrees turns the text counter-clockwise.
class IFontDescription
{
public:
    virtual void SetFaceName(const char* faceName) = 0;
    virtual const char* GetFaceName() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual int GetWidth() const = 0;
    virtual void SetHeight(int height) = 0;
    virtual int GetHeight() const = 0;
    virtual void SetQuality(int quality) = 0;
    virtual int GetQuality() const = 0;
    virtual void SetWeight(int weight) = 0;
    virtual int GetWeight() const = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual bool IsItalic() const = 0;
    virtual void SetUnderline(bool underline) = 0;
    virtual bool IsUnderline() const = 0;
    virtual void SetStrikeOut(bool strikeOut) = 0;
    virtual bool IsStrikeOut() const = 0;
    virtual void SetEscapement(float escapement) = 0;
    virtual float GetEscapement() const = 0;
    virtual ~IFontDescription() = default;
};

class IFont : public virtual IFontDescription
{
public:
    // A new font of the same class and description, owned by the caller.
    virtual IFont* Clone() const = 0;
    // The native font, not owned by the caller; null when the platform has no such font.
    virtual CTFontRef GetNativeFont() = 0;
    virtual CTFontRef GetNativeFont() const = 0;
};

} // namespace Zindel::Graphics
