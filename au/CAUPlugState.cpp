// The effect's state, presets and properties.
#include "au/CAUPlug.h"

namespace ZindelExt::AUPlugin
{

// Each of these is to be completed with state, presets and properties; until then the SDK answers.

OSStatus CAUPlug::GetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope scope,
                                  AudioUnitElement element, UInt32& outDataSize, bool& outWritable)
{
    // Only an effect with output parameters has MIDI to send.
    if (scope == kAudioUnitScope_Global && property == kAudioUnitProperty_MIDIOutputCallback &&
        m_outputAdapters.GetCount() > 0)
    {
        outDataSize = sizeof(AUMIDIOutputCallbackStruct);
        outWritable = true;
        return noErr;
    }
    return AUMIDIEffectBase::GetPropertyInfo(property, scope, element, outDataSize, outWritable);
}

OSStatus CAUPlug::GetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                              void* outData)
{
    return AUMIDIEffectBase::GetProperty(property, scope, element, outData);
}

OSStatus CAUPlug::SetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                              const void* data, UInt32 dataSize)
{
    if (scope == kAudioUnitScope_Global && property == kAudioUnitProperty_MIDIOutputCallback)
    {
        return SetMIDIOutputCallback(data, dataSize);
    }
    return AUMIDIEffectBase::SetProperty(property, scope, element, data, dataSize);
}

OSStatus CAUPlug::SaveState(CFPropertyListRef* outData)
{
    return AUMIDIEffectBase::SaveState(outData);
}

OSStatus CAUPlug::RestoreState(CFPropertyListRef data)
{
    return AUMIDIEffectBase::RestoreState(data);
}

OSStatus CAUPlug::GetPresets(CFArrayRef* outData)
{
    return AUMIDIEffectBase::GetPresets(outData);
}

OSStatus CAUPlug::NewFactoryPresetSet(const AUPreset& preset)
{
    return AUMIDIEffectBase::NewFactoryPresetSet(preset);
}

Float64 CAUPlug::GetLatency()
{
    return AUMIDIEffectBase::GetLatency();
}

Float64 CAUPlug::GetTailTime()
{
    return AUMIDIEffectBase::GetTailTime();
}

bool CAUPlug::SupportsTail()
{
    return AUMIDIEffectBase::SupportsTail();
}

UInt32 CAUPlug::SupportedNumChannels(const AUChannelInfo** outInfo)
{
    return AUMIDIEffectBase::SupportedNumChannels(outInfo);
}

void CAUPlug::GetCocoaViewBundlePath(Zindel::Core::CCharString& path)
{
    path.Empty(false);
}

} // namespace ZindelExt::AUPlugin
