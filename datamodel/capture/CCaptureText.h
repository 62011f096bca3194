// The plain observable text of a widget: no description, and every set notifies.
#pragma once

#include "core/capture/CCapture.h"
#include "core/events/CEventProvider.h"
#include "core/string/CCharString.h"
#include "datamodel/capture/TICaptureValue.h"

namespace Zindel::DataModel
{

// The text is the object's own copy: GetValue never returns null ("" when empty) and stays valid
// until the next SetValue. Destroying the object notifies nothing.
class CCaptureText : public virtual TICaptureValue<const char*>
{
public:
    // A copy of the text; null gives the empty text.
    explicit CCaptureText(const char* text);
    CCaptureText(const CCaptureText&) = delete;
    CCaptureText& operator=(const CCaptureText&) = delete;

    Core::IEventProvider& GetValueChangedEvent() override;
    ~CCaptureText() override = default;
    const char* GetValue() const override;
    // Stores a copy (null empties the text) and notifies, also when the text is unchanged.
    void SetValue(const char* text) override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;
    void BeginCapture() override;
    void EndCapture() override;

private:
    Core::CCharString m_text;
    Core::CEventProvider m_valueChangedEvent;
    Core::CCapture m_capture;
};

} // namespace Zindel::DataModel
