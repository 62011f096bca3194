// The global settings of the process, their defaults and their file "global.pref".
#include "plugin/settings/CAudioPluginDefaultSettings.h"

#include "core/paths/CFilePath.h"
#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/TVectorSerializer.h"
#include "core/string/StringFunctions.h"
#include "core/system/CAutoLock.h"
#include "plugin/paths/PluginFolders.h"

#include <algorithm>
#include <cmath>

namespace Zindel::Audio::Plugin
{

namespace
{

using Core::CAutoLock;
using Core::CText;

// WriteList and ReadList both pass this element prefix, so a saved list reads back into the same
// items.
constexpr const char* kItemPrefix = "item";
// MIDI channels are numbered 1 to 16 here; channel 0 appears only in the unsequenced input
// defaults.
constexpr int kMIDIChannels = 16;
// Controller numbers run from 0 to 127.
constexpr int kMIDIControllers = 128;

// Channels and controller numbers dealt out in sequence: every number of a channel, then the next
// channel, channel 1 again after channel 16.
class CControllerSequence
{
public:
    // Takes the start position as given, with no range check.
    CControllerSequence(int channel, int number) : m_channel(channel), m_number(number) {}

    int GetChannel() const { return m_channel; }
    int GetNumber() const { return m_number; }

    // Moves to the next position. For example, (1, 5) becomes (1, 6), (1, 127) becomes (2, 0), and
    // (16, 127) wraps to (1, 0).
    void Next()
    {
        if (++m_number == kMIDIControllers)
        {
            m_number = 0;
            m_channel = m_channel == kMIDIChannels ? 1 : m_channel + 1;
        }
    }

private:
    int m_channel;
    int m_number;
};

// Disables the settings below both counts and gives them their parameter's range and, from the
// sequence (none: channel 0 and the index as number), a channel and a controller number.
void ResetMIDICCSettings(Containers::TIVector<IMIDICCSetting>& settings,
                         const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos,
                         CControllerSequence* sequence)
{
    // Settings beyond the descriptions keep their values, and descriptions beyond the settings are
    // ignored.
    const int count = std::min(settings.GetCount(), infos.GetCount());
    for (int i = 0; i < count; ++i)
    {
        IMIDICCSetting& setting = settings.GetAt(i);
        const DataModel::Objects::IConstParamInfo& info = infos.GetAt(i);
        setting.SetEnabled(false);
        setting.SetMin(info.GetMin());
        setting.SetMax(info.GetMax());
        // Starting from (1, 1), settings 0 to 126 get channel 1 with numbers 1 to 127, and setting
        // 127 gets channel 2 with number 0.
        if (sequence)
        {
            setting.SetChannel(sequence->GetChannel());
            setting.SetNumber(sequence->GetNumber());
            sequence->Next();
        }
        else
        {
            // Here the index is the number, so it stays within 0 to 127 only because
            // ResetInputCCSettings passes no sequence for counts up to 128.
            setting.SetChannel(0);
            setting.SetNumber(i);
        }
    }
}

// Resizes the target to the source's count, which drops surplus descriptions, then assigns every
// item from the source at the same index.
void CopyInfos(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& source,
               CAudioPluginDefaultSettings::CParamInfos& target)
{
    target.SetCount(source.GetCount());
    for (int i = 0; i < source.GetCount(); ++i)
    {
        target.GetVector()[i] = source.GetAt(i);
    }
}

// Wraps the collection's vector in a serializer under the given name and returns the result of
// WriteObject.
template <class TCollection>
bool WriteList(Serialization::IWriteDataStream& stream, const char* name, const TCollection& list)
{
    using TVector = std::remove_reference_t<decltype(list.GetVector())>;
    const Serialization::TVectorSerializer<TVector> serializer(list.GetVector(), kItemPrefix);
    return stream.WriteObject(name, serializer);
}

// Reads into the collection's existing vector, so the list's size is set beforehand by
// InitDefaults.
template <class TCollection>
bool ReadList(const Serialization::IReadDataStream& stream, const char* name, TCollection& list)
{
    using TVector = std::remove_reference_t<decltype(list.GetVector())>;
    Serialization::TVectorDeSerializer<TVector> deserializer(list.GetVector(), kItemPrefix);
    return stream.ReadObject(name, deserializer);
}

// Rejects NaN, infinities, zero and negative rates.
bool IsUsableRefreshRate(double rate)
{
    return std::isfinite(rate) && rate > 0.0;
}

// A null or empty settings path means there is no file, so Load and Save return false without
// touching the disk.
bool IsEmpty(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

} // namespace

// Reads the plug-in data folder once. DeSerialize resolves a stored skin path against it, and
// GetStoredSkinFile makes the skin path relative to it.
CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(const IAudioPluginDataPath& dataPaths)
    : m_skinFile(dataPaths.GetDefaultSkinPath()), m_dataPaths(dataPaths)
{
    char* dataFolder = nullptr;
    GetPluginDataFolder(&dataFolder);
    m_dataFolder.Attach(dataFolder);
}

CAudioPluginDefaultSettings::~CAudioPluginDefaultSettings() = default;

// Each part is written even when an earlier one failed. The call comes before "&& written" so that
// short-circuiting cannot skip it.
bool CAudioPluginDefaultSettings::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt("version", kVersion);
    {
        // The skin lock is held while the relative path is derived from m_skinFile.
        CAutoLock lock(m_skinLock);
        written = stream.WriteString("skinFile", GetStoredSkinFile().GetCString()) && written;
    }
    {
        CAutoLock lock(m_inputLock);
        written = WriteList(stream, "inputCCSettings", m_inputCCSettings) && written;
    }
    {
        CAutoLock lock(m_outputLock);
        written = WriteList(stream, "outputCCSettings", m_outputCCSettings) && written;
    }
    {
        CAutoLock lock(m_automationLock);
        written = WriteList(stream, "outputAutomationSettings", m_automationSettings) && written;
    }
    return written;
}

bool CAudioPluginDefaultSettings::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    // A missing "version" leaves 0, which is treated as version 1 or older, so the automation
    // settings are reset rather than read.
    bool read = stream.ReadInt("version", version);

    char* skinText = nullptr;
    if (stream.ReadString("skinFile", skinText))
    {
        const CText owned(skinText);
        System::CFilePath skinFile(skinText);
        // A relative stored path is resolved against the data folder, reversing GetStoredSkinFile.
        // An absolute one is presumably kept as is.
        skinFile.MakeAbsolute(m_dataFolder.GetCString());
        // The path is built before the lock is taken, so only the assignment runs under it.
        CAutoLock lock(m_skinLock);
        m_skinFile = skinFile;
    }
    else
    {
        read = false;
    }

    {
        CAutoLock lock(m_inputLock);
        // The list is read even when earlier reads failed; the same ordering of "&& read" applies
        // here as in Serialize.
        read = ReadList(stream, "inputCCSettings", m_inputCCSettings) && read;
    }
    {
        CAutoLock lock(m_outputLock);
        read = ReadList(stream, "outputCCSettings", m_outputCCSettings) && read;
    }
    {
        CAutoLock lock(m_automationLock);
        // Files of version 1 or older carry no automation list.
        if (version <= 1)
        {
            ResetAutomationSettings(m_automationSettings);
        }
        else
        {
            read = ReadList(stream, "outputAutomationSettings", m_automationSettings) && read;
        }
    }

    // Samples per output period are the sample rate divided by this rate: only a positive, finite
    // rate is taken.
    double rate = 0.0;
    // The rate does not affect the result. A missing or unusable rate keeps the present value,
    // which Load has already reset to the default.
    if (stream.ReadDouble("outputRefreshRate", rate) && IsUsableRefreshRate(rate))
    {
        m_outputRefreshRate = rate;
    }
    return read;
}

const char* CAudioPluginDefaultSettings::GetClassId() const
{
    return kClassId;
}

// Resets all settings before reading, so an unreadable file leaves the defaults in place and
// returns false.
bool CAudioPluginDefaultSettings::Load()
{
    const char* path = m_dataPaths.GetGlobalSettingsPath();
    if (IsEmpty(path))
    {
        return false;
    }
    Serialization::CXmlDataObject data("Root", Serialization::CXmlDataObject::kElementNames);
    {
        CAutoLock lock(m_skinLock);
        m_skinFile = m_dataPaths.GetDefaultSkinPath();
    }
    {
        CAutoLock lock(m_inputLock);
        ResetInputCCSettings(m_inputCCSettings);
    }
    {
        CAutoLock lock(m_outputLock);
        ResetOutputCCSettings(m_outputCCSettings);
    }
    {
        CAutoLock lock(m_automationLock);
        ResetAutomationSettings(m_automationSettings);
    }
    m_outputRefreshRate = m_defaultOutputRefreshRate;
    if (!data.LoadFromFile(path))
    {
        return false;
    }
    // Ignores the result of DeSerialize: a file that was read returns true even when some of its
    // values were missing.
    DeSerialize(data);
    return true;
}

// Writes the file even when some value failed to serialize, and reports false in that case.
bool CAudioPluginDefaultSettings::Save()
{
    const char* path = m_dataPaths.GetGlobalSettingsPath();
    if (IsEmpty(path))
    {
        return false;
    }
    Serialization::CXmlDataObject data("GlobalSettings", Serialization::CXmlDataObject::kElementNames);
    const bool serialized = Serialize(data);
    const bool saved = data.SaveToFile(path);
    return serialized && saved;
}

// Notifies no event. The path is kept as given and made relative only when it is stored.
void CAudioPluginDefaultSettings::SetSkinFile(const char* path)
{
    CAutoLock lock(m_skinLock);
    m_skinFile = path;
}

// The event is notified on every call, including when nothing changed.
void CAudioPluginDefaultSettings::SetInputCCSettings(
    const Containers::TIConstVector<IMIDICCSetting>& settings)
{
    CAutoLock lock(m_inputLock);
    CopyMIDICCSettings(settings, m_inputCCSettings);
    m_inputCCSettingsChangedEvent.Notify();
}

void CAudioPluginDefaultSettings::SetOutputCCSettings(
    const Containers::TIConstVector<IMIDICCSetting>& settings)
{
    CAutoLock lock(m_outputLock);
    CopyMIDICCSettings(settings, m_outputCCSettings);
    m_outputCCSettingsChangedEvent.Notify();
}

// Copies only the enabled flag, index by index, up to the smaller count.
void CAudioPluginDefaultSettings::SetAutomationSettings(
    const Containers::TIConstVector<IAutomationSetting>& settings)
{
    CAutoLock lock(m_automationLock);
    const int count = std::min(settings.GetCount(), m_automationSettings.GetCount());
    for (int i = 0; i < count; ++i)
    {
        m_automationSettings.GetAt(i).SetEnabled(settings.GetAt(i).IsEnabled());
    }
    m_automationSettingsChangedEvent.Notify();
}

// A null out-pointer is ignored. The copy is the path as held, which is absolute after a load.
void CAudioPluginDefaultSettings::GetSkinFile(char** path) const
{
    if (!path)
    {
        return;
    }
    CAutoLock lock(m_skinLock);
    *path = m_skinFile.CreateCopy();
}

void CAudioPluginDefaultSettings::GetInputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const
{
    CAutoLock lock(m_inputLock);
    CopyMIDICCSettings(m_inputCCSettings, settings);
}

void CAudioPluginDefaultSettings::GetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const
{
    CAutoLock lock(m_outputLock);
    CopyMIDICCSettings(m_outputCCSettings, settings);
}

void CAudioPluginDefaultSettings::GetAutomationSettings(
    Containers::TIVector<IAutomationSetting>& settings) const
{
    CAutoLock lock(m_automationLock);
    const int count = std::min(settings.GetCount(), m_automationSettings.GetCount());
    for (int i = 0; i < count; ++i)
    {
        settings.GetAt(i).SetEnabled(m_automationSettings.GetAt(i).IsEnabled());
    }
}

double CAudioPluginDefaultSettings::GetOutputRefreshRate() const
{
    return m_outputRefreshRate;
}

// Returns the data paths' default skin rather than the current one. It takes no lock because the
// data paths are not guarded here.
void CAudioPluginDefaultSettings::GetDefaultSkinFile(char** path) const
{
    if (path)
    {
        *path = Core::CCharString(m_dataPaths.GetDefaultSkinPath()).CreateCopy();
    }
}

void CAudioPluginDefaultSettings::ResetInputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const
{
    // Up to 128 parameters each get their own controller on any channel; more need the channels too.
    const int count = std::min(settings.GetCount(), m_inputInfos.GetCount());
    // For example, 100 inputs get channel 0 with numbers 0 to 99. With 200 inputs, inputs 0 to 127
    // go to channel 1 with numbers 0 to 127, and inputs 128 to 199 go to channel 2 with numbers 0
    // to 71.
    if (count <= kMIDIControllers)
    {
        ResetMIDICCSettings(settings, m_inputInfos, nullptr);
        return;
    }
    CControllerSequence sequence(1, 0);
    ResetMIDICCSettings(settings, m_inputInfos, &sequence);
}

void CAudioPluginDefaultSettings::ResetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const
{
    // Outputs always start at controller 1 on channel 1, whatever their count, so output 0 gets
    // controller 1.
    CControllerSequence sequence(1, 1);
    ResetMIDICCSettings(settings, m_outputInfos, &sequence);
}

void CAudioPluginDefaultSettings::ResetAutomationSettings(
    Containers::TIVector<IAutomationSetting>& settings) const
{
    // Automation settings stand for outputs, so the output descriptions bound the count.
    const int count = std::min(settings.GetCount(), m_outputInfos.GetCount());
    for (int i = 0; i < count; ++i)
    {
        settings.GetAt(i).SetEnabled(false);
    }
}

void CAudioPluginDefaultSettings::SetDefaultOutputRefreshRate(double rate)
{
    m_defaultOutputRefreshRate = rate;
}

double CAudioPluginDefaultSettings::GetDefaultOutputRefreshRate() const
{
    return m_defaultOutputRefreshRate;
}

Core::IEventProvider& CAudioPluginDefaultSettings::GetInputCCSettingsChangedEvent()
{
    return m_inputCCSettingsChangedEvent;
}

Core::IEventProvider& CAudioPluginDefaultSettings::GetOutputCCSettingsChangedEvent()
{
    return m_outputCCSettingsChangedEvent;
}

Core::IEventProvider& CAudioPluginDefaultSettings::GetAutomationSettingsChangedEvent()
{
    return m_automationSettingsChangedEvent;
}

Core::IEventProvider& CAudioPluginDefaultSettings::GetChangedEvent()
{
    return m_changedEvent;
}

void CAudioPluginDefaultSettings::InitDefaults(
    const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& inputs,
    const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& outputs)
{
    {
        CAutoLock lock(m_inputLock);
        CopyInfos(inputs, m_inputInfos);
        // Sizing comes before the reset so that the reset reaches every setting.
        m_inputCCSettings.SetCount(inputs.GetCount());
        ResetInputCCSettings(m_inputCCSettings);
    }
    {
        CAutoLock lock(m_outputLock);
        CopyInfos(outputs, m_outputInfos);
        m_outputCCSettings.SetCount(outputs.GetCount());
        ResetOutputCCSettings(m_outputCCSettings);
    }
    {
        CAutoLock lock(m_automationLock);
        // The automation list is sized to the outputs, the same as the output MIDI list.
        m_automationSettings.SetCount(outputs.GetCount());
        ResetAutomationSettings(m_automationSettings);
    }
}

// Works on a copy, so m_skinFile stays as held. The caller must hold the skin lock, as Serialize
// does.
Core::CCharString CAudioPluginDefaultSettings::GetStoredSkinFile() const
{
    System::CFilePath skinFile(m_skinFile.GetCString());
    skinFile.MakeRelativeTo(m_dataFolder.GetCString());
    return skinFile;
}

} // namespace Zindel::Audio::Plugin
