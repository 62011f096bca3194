// The string object: an observable text with a description, which ignores a text equal to its own.
#pragma once

#include "core/capture/CCapture.h"
#include "core/events/CEventProvider.h"
#include "core/string/CCharString.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/objects/CStringInfo.h"

namespace Zindel::DataModel::Objects
{

// Holds everything; only the writable class below changes it. Texts are the object's own copies:
// GetValue never returns null ("" when empty) and stays valid until the next change. Destroying
// the object notifies nothing.
class CConstCaptureString : public virtual TIConstCaptureObject<const char*, IConstStringInfo>
{
public:
    CConstCaptureString(const CConstCaptureString&) = delete;
    CConstCaptureString& operator=(const CConstCaptureString&) = delete;

    Core::IEventProvider& GetValueChangedEvent() override;
    ~CConstCaptureString() override = default;
    const char* GetValue() const override;
    const IConstStringInfo& GetInfo() const override;
    const IConstStringInfo& GetConstInfo() const override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;

    // For the owner that configures the description (name, comment, default text).
    CStringInfo& GetStringInfo();

protected:
    // An empty description, an empty value, not captured.
    CConstCaptureString() = default;

    // Destroyed in reverse: the gesture's events, the value's event, the value, the description.
    CStringInfo m_info;
    Core::CCharString m_value;
    Core::CEventProvider m_valueChangedEvent;
    Core::CCapture m_capture;
};

class CCaptureString : public CConstCaptureString,
                       public virtual TICaptureObject<const char*, IConstStringInfo>
{
public:
    CCaptureString() = default;
    ~CCaptureString() override = default;

    // A text equal to the current one (null counts as "", case matters) changes nothing and
    // notifies nothing; another is stored through StoreValue, then the value-changed event is
    // notified. The caller's text may be freed right after the call.
    void SetValue(const char* text) override;
    // The gesture does not touch the text, nor does the text look at the gesture.
    void BeginCapture() override;
    void EndCapture() override;

protected:
    // Replaces the value by a copy of the text (null empties it). A subclass that derives more
    // from the text calls this first, then updates what it derives.
    virtual void StoreValue(const char* text);
};

} // namespace Zindel::DataModel::Objects
