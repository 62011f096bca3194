// An input bus: where it pulls its samples from (the host's render callback or another unit) and the pull.
#pragma once

#include "platform/AudioToolbox/AudioUnitProperties.h"
#include "platform/AudioUnit/AUElement.h"

class AUInputElement : public AUIOElement
{
public:
    explicit AUInputElement(AUBase& audioUnit);

    // Each source replaces the other; a null callback or source unit leaves the bus without a source.
    void SetRenderCallback(const AURenderCallbackStruct& callback);
    const AURenderCallbackStruct& GetRenderCallback() const { return m_callback; }
    void SetConnection(const AudioUnitConnection& connection);
    const AudioUnitConnection& GetConnection() const { return m_connection; }
    bool HasSource() const { return m_callback.inputProc || m_connection.sourceAudioUnit; }

    // Fills the bus's buffer list (GetBufferList) with `frames` frames from its source: the source's
    // status, kAudioUnitErr_NoConnection without one, kAudioUnitErr_InvalidParameter when a callback
    // leaves the list in another shape than it was given.
    OSStatus PullInput(AudioUnitRenderActionFlags& actionFlags, const AudioTimeStamp& timeStamp,
                       AudioUnitElement bus, UInt32 frames);

private:
    AURenderCallbackStruct m_callback{nullptr, nullptr};
    AudioUnitConnection m_connection{nullptr, 0, 0};
};
