// One instance of a component opened for the command, with its parameters and factory presets and the
// look-ups the command makes by name.
#pragma once

#include "host/CAudioUnitInstance.h"

#include <memory>
#include <string>
#include <vector>

namespace Zindel::Host
{

class CHostedUnit
{
public:
    // Loads the component and opens one instance; false with a one-line message in `error`.
    bool Open(const std::string& componentPath, std::string& error);

    CAudioUnitInstance& GetInstance() { return *m_instance; }
    const CAudioUnitInstance& GetInstance() const { return *m_instance; }
    const std::string& GetPath() const { return m_path; }
    // Global parameters in the unit's order, and factory presets; empty when the unit has none.
    const std::vector<CParameterInfo>& GetParameters() const { return m_parameters; }
    const std::vector<CPresetInfo>& GetPresets() const { return m_presets; }
    // The unit's version as "major.minor.bugfix".
    std::string DescribeVersion() const;

    // The parameter of that name: an exact match, else the only one that matches ignoring case.
    const CParameterInfo* FindParameter(const std::string& name) const;
    // The preset of that name (matched as parameters are), else of that number.
    const CPresetInfo* FindPreset(const std::string& nameOrNumber) const;

    // "status -10878 (invalid parameter)".
    static std::string DescribeStatus(OSStatus status);

private:
    std::string m_path;
    std::shared_ptr<CComponentLibrary> m_library;
    std::unique_ptr<CAudioUnitInstance> m_instance;
    std::vector<CParameterInfo> m_parameters;
    std::vector<CPresetInfo> m_presets;
};

} // namespace Zindel::Host
