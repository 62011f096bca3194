// The state, preset and parameter changes that the commands make to their unit.
#include "host/command/UnitChanges.h"
#include "datamodel/controls/CParamTextControl.h"
#include "host/command/CStateFile.h"
#include "host/editor/CommandResult.h"
#include "host/editor/NumberText.h"
#include "platform/CoreFoundation/CoreFoundation.h"

#include <cmath>
#include <vector>

namespace Zindel::Host
{

namespace
{

// The unit prefixes that typed numbers may carry before their unit word.
constexpr const char* kUnitPrefixes[] = {"k", "M", "G", "T", "m", "\xC2\xB5", "n"};

// Only space and tab count as blanks; other white space stays in the text.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A letter of a unit word: ASCII letters and the bytes of a UTF-8 micro sign.
bool IsWordByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == 0xC2 || byte == 0xB5;
}

} // namespace

// Trims blanks, splits the trailing run of word bytes off as the unit word, checks what precedes
// it as a plain number, then reads the whole text with the word's unit. "1.5 kHz" gives number
// "1.5", word "kHz" and unit "Hz".
bool ReadTypedValue(const std::string& typed, double& value)
{
    size_t begin = 0;
    size_t end = typed.size();
    while (begin < end && IsBlank(typed[begin]))
    {
        ++begin;
    }
    while (end > begin && IsBlank(typed[end - 1]))
    {
        --end;
    }
    const std::string text = typed.substr(begin, end - begin);
    size_t wordStart = text.size();
    // Scans back from the end over word bytes: "650Hz" ends its number at "650" with word "Hz".
    while (wordStart > 0 && IsWordByte(text[wordStart - 1]))
    {
        --wordStart;
    }
    std::string number = text.substr(0, wordStart);
    while (!number.empty() && IsBlank(number.back()))
    {
        number.pop_back();
    }
    const std::string word = text.substr(wordStart);
    // The number alone must be a plain decimal number, so that nothing but a unit word follows it.
    double plain = 0;
    // A leading "+" is dropped for the check, so "+5" is checked as "5"; "+-" and a lone "+" are
    // checked as typed.
    if (!ParseNumber(number.size() > 1 && number[0] == '+' && number[1] != '-' ? number.substr(1) : number,
                     plain))
    {
        return false;
    }
    // The unit publishes no unit, so the word names its own: after a prefix when one starts it, else whole.
    std::string unit = word;
    // The first prefix in this order that starts the word wins, case-sensitively: "ms" leaves "s",
    // "Ms" leaves "s", a bare "k" leaves no unit, and "Hz" matches none and stays whole.
    for (const char* prefix : kUnitPrefixes)
    {
        const std::string text(prefix);
        if (word == text)
        {
            unit.clear();
        }
        else if (word.size() > text.size() && word.compare(0, text.size(), text) == 0)
        {
            unit = word.substr(text.size());
        }
        else
        {
            continue;
        }
        break;
    }
    double read = 0;
    // The full trimmed text goes to ReadTypedNumber with the unit it may skip; an infinite or NaN
    // result is refused.
    if (!DataModel::Controls::ReadTypedNumber(text.c_str(), unit.c_str(), read) || !std::isfinite(read))
    {
        return false;
    }
    value = read;
    return true;
}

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
    // On no match the message lists every factory preset by number and name, or says the unit has
    // none.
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
    // A name is looked up first; only failing that is it read as an integer id, compared with
    // every parameter's id.
    long long id = 0;
    if (!parameter && ParseInteger(name, id))
    {
        for (const CParameterInfo& candidate : unit.GetParameters())
        {
            if (static_cast<long long>(candidate.id) == id)
            {
                parameter = &candidate;
            }
        }
    }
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
    if (!ReadTypedValue(text, value))
    {
        return FailUsage(
            "--set " + name + "=" + text + ": \"" + text +
            "\" is not a number (a number, a unit prefix and a unit word may follow: 1k, 650Hz, -6 dB)");
    }
    // The range check runs before the bypass check, so 2 for Bypass reads as out of range when the
    // range ends at 1.
    if (value < parameter->minValue || value > parameter->maxValue)
    {
        return Refuse("--set " + name + "=" + text + ": outside the parameter's range " +
                      FormatReadable(parameter->minValue) + " to " + FormatReadable(parameter->maxValue));
    }
    // The unit's bypass is a switch: a value between would bypass or not by rounding, unseen.
    if (parameter->id == kBypassParameterId && parameter->name == "Bypass" && value != 0 && value != 1)
    {
        return Refuse("--set " + name + "=" + text + ": Bypass is 0 (off) or 1 (on)");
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
    // Only a dictionary state is saved; entries CStateFile leaves out are warned about but do not
    // fail the command.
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
