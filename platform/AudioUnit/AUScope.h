// A scope of an audio unit (global, input or output) and its numbered elements.
#pragma once

#include "platform/AudioUnit/AUElement.h"

class AUScope
{
public:
    AUScope(AUBase& audioUnit, AudioUnitScope scope);
    AUScope(const AUScope&) = delete;
    AUScope& operator=(const AUScope&) = delete;

    AudioUnitScope GetScope() const { return m_scope; }
    UInt32 GetNumberOfElements() const { return static_cast<UInt32>(m_elements.size()); }
    // New elements are made by the unit (AUBase::CreateElement); dropped ones are destroyed.
    void SetNumberOfElements(UInt32 count);

    // Null when the element is missing.
    AUElement* GetElement(AudioUnitElement element) const;
    // Both throw the int kAudioUnitErr_InvalidElement when the element is missing (or is not a bus).
    AUElement* SafeGetElement(AudioUnitElement element) const;
    AUIOElement* GetIOElement(AudioUnitElement element) const;

    // Every element of the scope, and every one added later, gets the indexed parameters 0 to count-1.
    void UseIndexedParameters(UInt32 count);

private:
    AUBase& m_audioUnit;
    const AudioUnitScope m_scope;
    UInt32 m_indexedParameters = 0;
    std::vector<std::unique_ptr<AUElement>> m_elements;
};
