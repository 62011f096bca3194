// An output bus: renders into the host's buffers, or into its own memory where the host gives none.
#pragma once

#include "platform/AudioUnit/AUElement.h"

class AUOutputElement : public AUIOElement
{
public:
    explicit AUOutputElement(AUBase& audioUnit);

    // Points the bus's buffer list at the host's buffers, taking the bus's own memory for buffers whose
    // data pointer is null. kAudioUnitErr_InvalidParameter when the host's list does not have the
    // format's buffers and channels or a buffer is shorter than `frames`.
    OSStatus PrepareForRender(const AudioBufferList& host, UInt32 frames);
    // Hands the memory used for the host's null buffers back to the host's list.
    void ReturnBuffers(AudioBufferList& host) const;
};
