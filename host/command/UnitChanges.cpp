// The state, preset and parameter changes that the commands make to their unit.
#include "host/command/UnitChanges.h"
#include "host/command/CStateFile.h"
#include "host/command/CommandResult.h"
#include "host/command/NumberText.h"
#include "platform/CoreFoundation/CoreFoundation.h"

#include <vector>

namespace Zindel::Host
{

int LoadStateFile(CHostedUnit& unit, const std::string& path, const TChangeReport& report)
{
    if (path.empty())
    {
        return kExitDone;
    }
    std::string error;
    const CCFObject state = CStateFile::Load(path, error);
    if (!state)
    {
        return Fail(error);
    }
    const OSStatus status = unit.GetInstance().RestoreState(state.Get());
    if (status != noErr)
    {
        return Fail("the unit refuses the state in \"" + path + "\": " + CHostedUnit::DescribeStatus(status));
    }
    report("state", "loaded from " + path);
    return kExitDone;
}

int ApplyFactoryPreset(CHostedUnit& unit, const std::string& nameOrNumber, const TChangeReport& report)
{
    if (nameOrNumber.empty())
    {
        return kExitDone;
    }
    const CPresetInfo* preset = unit.FindPreset(nameOrNumber);
    if (!preset)
    {
        std::string offered;
        for (const CPresetInfo& candidate : unit.GetPresets())
        {
            offered += (offered.empty() ? "" : ", ") + std::to_string(candidate.number) + " \"" +
                       candidate.name + "\"";
        }
        return Refuse("--preset " + nameOrNumber + ": no such factory preset (" +
                      (offered.empty() ? "the unit has none" : "the unit has " + offered) + ")");
    }
    const OSStatus status = unit.GetInstance().SetPresentPreset(preset->number);
    if (status != noErr)
    {
        return Fail("the unit refuses factory preset " + std::to_string(preset->number) + ": " +
                    CHostedUnit::DescribeStatus(status));
    }
    report("preset", std::to_string(preset->number) + " \"" + preset->name + "\"");
    return kExitDone;
}

int SetParameterByName(CHostedUnit& unit, const std::string& name, const std::string& text)
{
    const CParameterInfo* parameter = unit.FindParameter(name);
    if (!parameter)
    {
        std::string names;
        for (const CParameterInfo& candidate : unit.GetParameters())
        {
            names += (names.empty() ? "\"" : ", \"") + candidate.name + "\"";
        }
        return Refuse("--set " + name + "=" + text + ": no such parameter (" +
                      (names.empty() ? "the unit has none" : "the unit has " + names) + ")");
    }
    double value = 0;
    if (!ParseNumber(text, value))
    {
        return FailUsage("--set " + name + "=" + text + ": \"" + text + "\" is not a number");
    }
    if (value < parameter->minValue || value > parameter->maxValue)
    {
        return Refuse("--set " + name + "=" + text + ": outside the parameter's range " +
                      FormatNumber(parameter->minValue) + " to " + FormatNumber(parameter->maxValue));
    }
    const OSStatus status =
        unit.GetInstance().SetParameter(parameter->id, static_cast<AudioUnitParameterValue>(value));
    if (status != noErr)
    {
        return Fail("the unit refuses " + name + " = " + text + ": " + CHostedUnit::DescribeStatus(status));
    }
    return kExitDone;
}

int SaveStateFile(CHostedUnit& unit, const std::string& path, const TChangeReport& report)
{
    if (path.empty())
    {
        return kExitDone;
    }
    CCFObject state;
    const OSStatus status = unit.GetInstance().SaveState(state);
    if (status != noErr)
    {
        return Fail("the unit cannot save its state: " + CHostedUnit::DescribeStatus(status));
    }
    if (CFGetTypeID(state.Get()) != CFDictionaryGetTypeID())
    {
        return Fail("the unit's state is not a dictionary");
    }
    std::vector<std::string> leftOut;
    std::string error;
    if (!CStateFile::Save(static_cast<CFDictionaryRef>(state.Get()), path, leftOut, error))
    {
        return Fail(error);
    }
    for (const std::string& entry : leftOut)
    {
        Warn("state: not saved: " + entry);
    }
    report("state", "saved to " + path);
    return kExitDone;
}

} // namespace Zindel::Host
