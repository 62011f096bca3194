// The effect's state in the host's project, its factory presets and the properties it adds to the SDK's.
#include "au/CAUPlug.h"

#include "au/PluginDefinition.h"
#include "core/paths/CFilePath.h"
#include "core/paths/CModule.h"
#include "core/serialization/CXmlDataObject.h"
#include "platform/CoreFoundation/CoreFoundation.h"

#include <climits>
#include <cstring>
#include <memory>

namespace ZindelExt::AUPlugin
{

namespace
{

// The class-info key that carries the plug-in state as the XML text of a "Preset" object.
constexpr const char* kStateKey = "TVN_PluginState";
constexpr const char* kStateRootName = "Preset";
constexpr int kStateNamingMode = 0;
constexpr const char* kMIDIOutputName = "MIDI Out";
// The view reads the GUI object's address from this property.
constexpr AudioUnitPropertyID kGUIObjectProperty = 64000;
constexpr const char* kResourcesFolder = "Resources";

template <class T>
void WriteValue(void* data, const T& value)
{
    std::memcpy(data, &value, sizeof value);
}

// A new string of the text; a text that is not UTF-8 gives the empty string, so a host never receives a
// null name.
CFStringRef CreateName(const char* text)
{
    CFStringRef name = CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
    return name != nullptr ? name : CFStringCreateWithCString(kCFAllocatorDefault, "", kCFStringEncodingUTF8);
}

// The MIDI output is offered only for values to send.
bool HasOutputParameters(const Zindel::Audio::Plugin::CAudioPluginInternalsBase& internals)
{
    return internals.GetOutputParamsInfo().GetCount() > 0;
}

// Any address in this image: the component whose view is asked for.
void LocateImage() {}

} // namespace

OSStatus CAUPlug::GetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope scope,
                                  AudioUnitElement element, UInt32& outDataSize, bool& outWritable)
{
    if (scope == kAudioUnitScope_Global)
    {
        switch (property)
        {
        case kAudioUnitProperty_CocoaUI:
            outDataSize = sizeof(AudioUnitCocoaViewInfo);
            outWritable = false;
            return noErr;
        case kAudioUnitProperty_MIDIOutputCallbackInfo:
            if (HasOutputParameters(m_internals))
            {
                outDataSize = sizeof(CFArrayRef);
                outWritable = false;
                return noErr;
            }
            break;
        case kAudioUnitProperty_MIDIOutputCallback:
            // Only an effect with output parameters has MIDI to send.
            if (HasOutputParameters(m_internals))
            {
                outDataSize = sizeof(AUMIDIOutputCallbackStruct);
                outWritable = true;
                return noErr;
            }
            break;
        case kGUIObjectProperty:
            // Without a GUI object there is nothing a view could drive.
            if (m_internals.GetGUI() != nullptr)
            {
                outDataSize = sizeof(Zindel::Audio::Plugin::IPluginGUI*);
                outWritable = false;
                return noErr;
            }
            break;
        default:
            break;
        }
    }
    return AUMIDIEffectBase::GetPropertyInfo(property, scope, element, outDataSize, outWritable);
}

OSStatus CAUPlug::GetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                              void* outData)
{
    if (scope == kAudioUnitScope_Global)
    {
        switch (property)
        {
        case kAudioUnitProperty_CocoaUI:
        {
            Zindel::Core::CCharString path;
            GetCocoaViewBundlePath(path);
            CFStringRef pathString =
                CFStringCreateWithCString(kCFAllocatorDefault, path.GetCString(), kCFStringEncodingUTF8);
            // A path that is not UTF-8 makes no string, and so no location.
            if (pathString == nullptr)
            {
                return fnfErr;
            }
            CFURLRef location =
                CFURLCreateWithFileSystemPath(kCFAllocatorDefault, pathString, kCFURLPOSIXPathStyle, false);
            CFRelease(pathString);
            if (location == nullptr)
            {
                return fnfErr;
            }
            // The host owns both objects from here on.
            const AudioUnitCocoaViewInfo info{location, {CreateName(GetCocoaViewFactoryClassName())}};
            WriteValue(outData, info);
            return noErr;
        }
        case kAudioUnitProperty_MIDIOutputCallbackInfo:
            if (HasOutputParameters(m_internals))
            {
                CFMutableArrayRef names = CFArrayCreateMutable(kCFAllocatorDefault, 1, nullptr);
                CFArrayAppendValue(names, CFStringMakeConstant(kMIDIOutputName));
                WriteValue(outData, static_cast<CFArrayRef>(names));
                return noErr;
            }
            break;
        case kGUIObjectProperty:
            if (Zindel::Audio::Plugin::IPluginGUI* gui = m_internals.GetGUI())
            {
                WriteValue(outData, gui);
                return noErr;
            }
            break;
        default:
            break;
        }
    }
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
    const OSStatus status = AUMIDIEffectBase::SaveState(outData);
    if (status != noErr)
    {
        return status;
    }
    Zindel::Serialization::CXmlDataObject state(kStateRootName, kStateNamingMode);
    char* text = nullptr;
    // A value that cannot be written is left out of the entry; it never costs the other values theirs.
    m_internals.Serialize(state);
    if (state.SaveToText(text))
    {
        const std::unique_ptr<char[]> owned(text);
        // The text goes with its terminating NUL.
        CFDataRef bytes = CFDataCreate(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(text),
                                       static_cast<CFIndex>(std::strlen(text) + 1));
        // The base's class-info dictionary is mutable.
        auto dictionary = static_cast<CFMutableDictionaryRef>(const_cast<void*>(*outData));
        CFDictionarySetValue(dictionary, CFStringMakeConstant(kStateKey), bytes);
        CFRelease(bytes);
    }
    return status;
}

OSStatus CAUPlug::RestoreState(CFPropertyListRef data)
{
    const OSStatus status = AUMIDIEffectBase::RestoreState(data);
    if (status != noErr)
    {
        return status;
    }
    // The base wrote the host's store directly, past SetParameter.
    m_parametersChanged.store(true, std::memory_order_relaxed);

    // The base accepted the data, so it is a dictionary.
    const void* value = nullptr;
    if (!CFDictionaryGetValueIfPresent(static_cast<CFDictionaryRef>(data), CFStringMakeConstant(kStateKey),
                                       &value) ||
        value == nullptr || CFGetTypeID(value) != CFDataGetTypeID())
    {
        return status;
    }
    const auto bytes = static_cast<CFDataRef>(value);
    const CFIndex length = CFDataGetLength(bytes);
    if (length <= 0 || length > INT_MAX)
    {
        return status;
    }
    // Exactly the stored bytes: the text need not end in a NUL.
    Zindel::Serialization::CXmlDataObject state(kStateRootName, kStateNamingMode);
    if (!state.LoadFromText(reinterpret_cast<const char*>(CFDataGetBytePtr(bytes)), static_cast<int>(length)))
    {
        return status;
    }
    // A state read only in part has still been applied, each missing or unreadable value at its default,
    // so it is one undo step like any other.
    m_internals.DeSerialize(state);
    m_internals.GetHistory().SaveState();
    return status;
}

OSStatus CAUPlug::GetPresets(CFArrayRef* outData)
{
    if (outData == nullptr)
    {
        return noErr;
    }
    const Zindel::Containers::TIConstVector<Zindel::Audio::Plugin::IPreset>& presets =
        static_cast<const CAudioPluginInternals&>(m_internals).GetPresets();
    const int count = presets.GetCount();
    // Names are made anew each time, as a bank preset may be renamed.
    ReleasePresetNames();
    m_presets.SetSize(count, false);
    CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorDefault, count, nullptr);
    for (int j = 0; j < count; ++j)
    {
        m_presets[j] = AUPreset{j, CreateName(presets.GetAt(j).GetName())};
        CFArrayAppendValue(array, &m_presets[j]);
    }
    *outData = array;
    return noErr;
}

void CAUPlug::ReleasePresetNames()
{
    // Records that never got a name hold null, which must not be released.
    for (int j = 0; j < m_presets.GetCount(); ++j)
    {
        if (m_presets[j].presetName != nullptr)
        {
            CFRelease(m_presets[j].presetName);
            m_presets[j].presetName = nullptr;
        }
    }
}

OSStatus CAUPlug::NewFactoryPresetSet(const AUPreset& preset)
{
    const Zindel::Containers::TIConstVector<Zindel::Audio::Plugin::IPreset>& presets =
        static_cast<const CAudioPluginInternals&>(m_internals).GetPresets();
    const SInt32 index = preset.presetNumber;
    if (index < 0 || index >= presets.GetCount())
    {
        return kAudioUnitErr_InvalidProperty;
    }
    presets.GetAt(index).Apply();
    m_internals.GetHistory().SaveState();
    // The preset may have named the program.
    CFStringRef name = CreateName(m_internals.GetProgramName());
    SetAFactoryPresetAsCurrent(AUPreset{index, name});
    CFRelease(name);
    return noErr;
}

Float64 CAUPlug::GetLatency()
{
    const Float64 sampleRate = GetOutput(0)->GetStreamFormat().sampleRate;
    return sampleRate > 0.0 ? GetFilter().GetLatency() / sampleRate : 0.0;
}

Float64 CAUPlug::GetTailTime()
{
    const Float64 sampleRate = GetOutput(0)->GetStreamFormat().sampleRate;
    return sampleRate > 0.0 ? GetFilter().GetTailLength() / sampleRate : 0.0;
}

bool CAUPlug::SupportsTail()
{
    return true;
}

UInt32 CAUPlug::SupportedNumChannels(const AUChannelInfo** outInfo)
{
    if (outInfo != nullptr)
    {
        *outInfo = m_channelInfo;
    }
    int inputs = 0;
    int outputs = 0;
    m_internals.GetChannelCounts(inputs, outputs);
    m_channelInfo[0] = AUChannelInfo{static_cast<SInt16>(inputs), static_cast<SInt16>(outputs)};
    if (HasPluginExtraMonoChannelConfig() && !(inputs == 1 && outputs == 1))
    {
        m_channelInfo[1] = AUChannelInfo{1, 1};
        return 2;
    }
    return 1;
}

void CAUPlug::GetCocoaViewBundlePath(Zindel::Core::CCharString& path)
{
    const Zindel::System::CModule module(reinterpret_cast<const void*>(&LocateImage));
    // X.component/Contents/MacOS/X gives X.component/Contents/Resources/<bundle>.
    const Zindel::System::CFilePath image(module.GetPath());
    const std::unique_ptr<char[]> folder(image.GetDirectory());
    Zindel::System::CFilePath bundle(folder.get());
    bundle.MakeParent();
    bundle.Append(kResourcesFolder);
    bundle.Append(GetCocoaViewBundleName());
    path = bundle.GetCString();
}

} // namespace ZindelExt::AUPlugin
