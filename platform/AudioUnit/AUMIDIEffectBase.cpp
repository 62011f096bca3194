// MIDI delivery in the dispatch of MIDI effects.
#include "platform/AudioUnit/AUMIDIEffectBase.h"

// In the header, processesInPlace defaults to false here, against true for AUEffectBase.
AUMIDIEffectBase::AUMIDIEffectBase(ComponentInstance instance, bool processesInPlace)
    : AUEffectBase(instance, processesInPlace)
{
}

ComponentResult AUMIDIEffectBase::ComponentDispatch(ComponentSelector what, void* params)
{
    // Only the MIDI event selector is intercepted; every other selector goes to the effect's
    // dispatch.
    if (what != kMusicDeviceMIDIEventSelect)
    {
        return AUEffectBase::ComponentDispatch(what, params);
    }
    const auto* p = static_cast<const MusicDeviceMIDIEventParameters*>(params);
    if (!p)
    {
        return kAudioUnitErr_InvalidParameter;
    }
    // MIDIEvent checks the bytes, so a status below 0x80 comes back as
    // kAudioUnitErr_InvalidParameter.
    return MIDIEvent(p->status, p->data1, p->data2, p->offsetSampleFrame);
}
