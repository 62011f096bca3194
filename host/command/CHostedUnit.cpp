// Opening a component for the command and finding its parameters and presets by name.
#include "host/command/CHostedUnit.h"
#include "host/editor/NumberText.h"

#include <algorithm>
#include <cctype>

namespace Zindel::Host
{

namespace
{

// Bytes pass through unsigned char so that values above 127 are valid arguments to tolower.
// Strings of different lengths never match.
bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The item whose name matches exactly, else the only one that matches ignoring case.
template <class T>
const T* FindByName(const std::vector<T>& items, const std::string& name)
{
    const auto exact =
        std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
    if (exact != items.end())
    {
        return &*exact;
    }
    // Reached only when no name matches exactly. Looking up "gain" where both "Gain" and "GAIN"
    // exist gives null rather than picking one, while "Gain" itself finds its exact match above.
    const T* found = nullptr;
    for (const T& item : items)
    {
        if (!EqualIgnoringCase(item.name, name))
        {
            continue;
        }
        if (found)
        {
            return nullptr;
        }
        found = &item;
    }
    return found;
}

} // namespace

bool CHostedUnit::Open(const std::string& componentPath, std::string& error)
{
    m_path = componentPath;
    // Load clears `error` and fills it only on failure, so `error` holds its message when false is
    // returned here.
    m_library = CComponentLibrary::Load(componentPath, error);
    if (!m_library)
    {
        return false;
    }
    // The command's process ends with its run: the component stays loaded until then.
    m_library->KeepLoadedUntilExit();
    m_instance = std::make_unique<CAudioUnitInstance>(m_library);
    const OSStatus status = m_instance->Open();
    if (status != noErr)
    {
        error = "cannot open an instance of \"" + componentPath + "\": " + DescribeStatus(status);
        return false;
    }

    // A unit without parameters or presets answers the property with an error: both lists stay empty.
    std::vector<AudioUnitParameterID> ids;
    m_instance->GetParameterList(ids);
    // Ids whose info cannot be read are left out, so there can be fewer parameters than ids.
    m_parameters.clear();
    for (const AudioUnitParameterID id : ids)
    {
        CParameterInfo info;
        if (m_instance->GetParameterInfo(id, info) == noErr)
        {
            m_parameters.push_back(info);
        }
    }
    m_instance->GetFactoryPresets(m_presets);
    return true;
}

std::string CHostedUnit::DescribeVersion() const
{
    const ComponentResult version = m_instance->GetVersion();
    // A negative result is an error status, not a version.
    if (version < 0)
    {
        return "unknown (" + DescribeStatus(static_cast<OSStatus>(version)) + ")";
    }
    // The version is packed as 16 bits major, 8 minor and 8 bug-fix: 0x00010203 gives "1.2.3".
    return std::to_string((version >> 16) & 0xFFFF) + "." + std::to_string((version >> 8) & 0xFF) + "." +
           std::to_string(version & 0xFF);
}

const CParameterInfo* CHostedUnit::FindParameter(const std::string& name) const
{
    return FindByName(m_parameters, name);
}

const CPresetInfo* CHostedUnit::FindPreset(const std::string& nameOrNumber) const
{
    // Names are tried before numbers, so a preset named "3" wins over the preset numbered 3.
    if (const CPresetInfo* preset = FindByName(m_presets, nameOrNumber))
    {
        return preset;
    }
    // Text that ParseInteger refuses, and that matched no name, finds no preset.
    long long number = 0;
    if (!ParseInteger(nameOrNumber, number))
    {
        return nullptr;
    }
    // The first preset with that number is taken.
    const auto found = std::find_if(m_presets.begin(), m_presets.end(),
                                    [&](const CPresetInfo& preset) { return preset.number == number; });
    return found != m_presets.end() ? &*found : nullptr;
}

std::string CHostedUnit::DescribeStatus(OSStatus status)
{
    struct CStatusName
    {
        OSStatus status;
        const char* name;
    };
    static constexpr CStatusName kNames[] = {
        {kAudioUnitErr_InvalidElement, "invalid element"},
        {kAudioUnitErr_InvalidParameter, "invalid parameter"},
        {kAudioUnitErr_InvalidProperty, "invalid property"},
        {kAudioUnitErr_InvalidScope, "invalid scope"},
        {kAudioUnitErr_PropertyNotWritable, "property not writable"},
        {kAudioUnitErr_Uninitialized, "uninitialized"},
        {kAudioUnitErr_TooManyFramesToProcess, "too many frames to process"},
        {kAudioUnitErr_FormatNotSupported, "format not supported"},
        {kAudioUnitErr_InvalidPropertyValue, "invalid property value"},
        {kAudioUnitErr_NoConnection, "no connection"},
        {kAudioUnitErr_CannotDoInCurrentContext, "cannot do in current context"},
        {badComponentInstance, "bad component instance"},
        {badComponentSelector, "bad component selector"},
        {fnfErr, "file not found"},
        {memFullErr, "out of memory"},
    };
    const auto known = std::find_if(std::begin(kNames), std::end(kNames),
                                    [&](const CStatusName& name) { return name.status == status; });
    // A status in the table gets its name in brackets: badComponentSelector gives "status <its
    // value> (bad component selector)". Any other status gets only its number, such as "status
    // 12345".
    return "status " + std::to_string(status) +
           (known != std::end(kNames) ? " (" + std::string(known->name) + ")" : "");
}

} // namespace Zindel::Host
