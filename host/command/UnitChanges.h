// The changes a command makes to its opened unit from the command line, shared by the commands that take
// them: a saved state, a factory preset, parameter settings, and the state saved at the end.
#pragma once

#include "host/command/CHostedUnit.h"

#include <functional>
#include <string>

namespace Zindel::Host
{

// Told what a change did, as a label and a text ("preset", "3 \"Old Speaker\"").
using TChangeReport = std::function<void(const std::string& label, const std::string& text)>;

// Each answers kExitDone, or the command's exit code after its one-line message on stderr. An empty path
// or preset asks for nothing and answers kExitDone.
int LoadStateFile(CHostedUnit& unit, const std::string& path, const TChangeReport& report);
int ApplyFactoryPreset(CHostedUnit& unit, const std::string& nameOrNumber, const TChangeReport& report);
// The unit's bypass switch, a parameter that is 0 or 1.
constexpr AudioUnitParameterID kBypassParameterId = 0;

// Typed text read as the editors read it: a decimal number ("+" allowed), then optionally a unit prefix
// (k M G T m µ n) and a unit word, which the unit does not check ("1k", "650Hz", "-6 dB", "1.5 kHz").
bool ReadTypedValue(const std::string& text, double& value);
// `name`=`text` as given to --set: a parameter by name or id, a typed value within its range; the
// bypass switch takes only 0 or 1.
int SetParameterByName(CHostedUnit& unit, const std::string& name, const std::string& text);
int SaveStateFile(CHostedUnit& unit, const std::string& path, const TChangeReport& report);

} // namespace Zindel::Host
