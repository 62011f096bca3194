// The value-to-text object that formats a number into a content pattern.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/string/CCharString.h"
#include "datamodel/objects/IParamValueToText.h"

namespace Zindel::DataModel::Objects
{

// The content is a pattern in which "{value}" stands for the number; "{{" gives one "{", and any other
// text in braces is copied as it is. The number is rounded to the significant digits (when above 0),
// scaled by a power of 1000 with its SI prefix (k M G T, m µ n) when the value suffix is on, and then
// printed with the value format in the "C" locale, whatever the process's locale says.
//
// The value format comes from skins, so it is checked: only a format with exactly one floating
// conversion (flags "-+ #0", width and precision of at most two digits each) and any number of "%%" is
// used. Any other format, null included, gives the format this object was built with, or "%.2f" when
// that one fails the check too; a description's own converter is thus built in its kind's format.
class CParamValueToText : public virtual IParamValueToText
{
public:
    // A null content is the empty text.
    CParamValueToText(const char* valueFormat, bool valueSuffix, const char* content);
    // Takes the settings, not the listeners.
    CParamValueToText(const CParamValueToText& other);
    CParamValueToText& operator=(const CParamValueToText&) = delete;

    void ToText(char** out, float value) const override;
    IParamValueToText* Clone() const override;
    ~CParamValueToText() override = default;

    // Notified when a setting changes.
    Core::IEventProvider& GetChangedEvent() const;
    // 0 or less switches rounding off.
    void SetSignificantDigits(int digits);
    void SetValueSuffix(bool valueSuffix);
    void SetValueFormat(const char* valueFormat);
    void SetContent(const char* content);

    static bool IsValidValueFormat(const char* valueFormat);

protected:
    // Appends the replacement of a placeholder (braces included, length characters, not terminated) and
    // returns true, or returns false for a placeholder this object does not know.
    virtual bool AppendPlaceholder(Core::CCharString& out, const char* placeholder, int length,
                                   float value) const;
    void AppendNumber(Core::CCharString& out, float value) const;
    void NotifyChanged() const;

private:
    Core::CCharString m_content;
    Core::CCharString m_valueFormat;
    bool m_valueSuffix;
    mutable Core::CEventProvider m_changedEvent;
    int m_significantDigits = -1;
    // What an invalid value format falls back to.
    Core::CCharString m_builtFormat;
};

} // namespace Zindel::DataModel::Objects
