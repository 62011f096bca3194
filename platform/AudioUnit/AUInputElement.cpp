// Pulling an input bus from its source.
#include "platform/AudioUnit/AUInputElement.h"

AUInputElement::AUInputElement(AUBase& audioUnit) : AUIOElement(audioUnit) {}

void AUInputElement::SetRenderCallback(const AURenderCallbackStruct& callback)
{
    m_callback = callback;
    // The callback becomes the only source. PullInput also prefers the callback whenever one is
    // set.
    m_connection = AudioUnitConnection{nullptr, 0, 0};
}

void AUInputElement::SetConnection(const AudioUnitConnection& connection)
{
    m_connection = connection;
    m_callback = AURenderCallbackStruct{nullptr, nullptr};
}

OSStatus AUInputElement::PullInput(AudioUnitRenderActionFlags& actionFlags, const AudioTimeStamp& timeStamp,
                                   AudioUnitElement bus, UInt32 frames)
{
    // Without a source, the buffer list is not touched.
    if (!HasSource())
    {
        return kAudioUnitErr_NoConnection;
    }
    // The list is reset to the bus's own memory, sized for frames, before each pull.
    AudioBufferList& list = PrepareBuffer(frames);
    AudioBuffer* const buffers = list.buffers;
    const UInt32 count = list.numberBuffers;
    OSStatus status = noErr;
    if (m_callback.inputProc)
    {
        status =
            m_callback.inputProc(m_callback.inputProcRefCon, &actionFlags, &timeStamp, bus, frames, &list);
    }
    else
    {
        // The source unit renders its chosen output bus straight into this bus's list.
        status = AudioUnitRender(m_connection.sourceAudioUnit, &actionFlags, &timeStamp,
                                 m_connection.sourceOutputNumber, frames, &list);
    }
    if (status != noErr)
    {
        return status;
    }
    // The source may point buffers at its own memory, but the list itself must stay ours.
    if (list.buffers != buffers || list.numberBuffers != count)
    {
        // The list is restored to the bus's own memory before the error is returned, so
        // GetBufferList does not expose the altered shape.
        PrepareBuffer(frames);
        return kAudioUnitErr_InvalidParameter;
    }
    return noErr;
}
