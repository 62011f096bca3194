// MIDI control changes into the effect's parameters.
#include "au/CAUPlug.h"

namespace ZindelExt::AUPlugin
{

// To be completed with MIDI input: matching the input settings and writing through the adapters.
OSStatus CAUPlug::HandleControlChange(UInt8 channel, UInt8 controller, UInt8 value, UInt32 startFrame)
{
    return AUMIDIEffectBase::HandleControlChange(channel, controller, value, startFrame);
}

} // namespace ZindelExt::AUPlugin
