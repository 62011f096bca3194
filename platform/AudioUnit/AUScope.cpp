// Scopes and their element lookups.
#include "platform/AudioUnit/AUScope.h"
#include "platform/AudioUnit/AUBase.h"

AUScope::AUScope(AUBase& audioUnit, AudioUnitScope scope) : m_audioUnit(audioUnit), m_scope(scope) {}

void AUScope::SetNumberOfElements(UInt32 count)
{
    // Shrinking destroys the dropped elements through their owning pointers; the loop below then
    // does nothing.
    if (count < m_elements.size())
    {
        m_elements.resize(count);
    }
    while (m_elements.size() < count)
    {
        // Each new element is numbered by its position, so element n always sits at index n:
        // growing from 2 to 4 asks the unit for elements 2 and 3.
        m_elements.push_back(
            m_audioUnit.CreateElement(m_scope, static_cast<AudioUnitElement>(m_elements.size())));
        // A new element gets the scope's current indexed-parameter count, so it matches the older
        // elements.
        m_elements.back()->UseIndexedParameters(m_indexedParameters);
    }
}

AUElement* AUScope::GetElement(AudioUnitElement element) const
{
    return element < m_elements.size() ? m_elements[element].get() : nullptr;
}

AUElement* AUScope::SafeGetElement(AudioUnitElement element) const
{
    AUElement* found = GetElement(element);
    if (!found)
    {
        throw static_cast<int>(kAudioUnitErr_InvalidElement);
    }
    return found;
}

AUIOElement* AUScope::GetIOElement(AudioUnitElement element) const
{
    // dynamic_cast of a null pointer is null, so a missing element and a non-bus element both
    // throw.
    auto* found = dynamic_cast<AUIOElement*>(GetElement(element));
    if (!found)
    {
        throw static_cast<int>(kAudioUnitErr_InvalidElement);
    }
    return found;
}

void AUScope::UseIndexedParameters(UInt32 count)
{
    m_indexedParameters = count;
    for (const auto& element : m_elements)
    {
        element->UseIndexedParameters(count);
    }
}
