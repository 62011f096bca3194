// The arguments of one subcommand, split into positional arguments and options in the order given.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Zindel::Host
{

struct COption
{
    std::string name;
    // Empty for a flag.
    std::string value;
};

class CCommandLine
{
public:
    // Options are "--name value" or "--name=value" for the names in `withValue`, "--name" for those in
    // `flags`; every other argument starting with "--" is refused, and "--" alone makes the rest
    // positional. False with a one-line message in `error`.
    bool Parse(const std::vector<std::string>& arguments, std::initializer_list<const char*> withValue,
               std::initializer_list<const char*> flags, std::string& error);

    const std::vector<std::string>& GetPositional() const { return m_positional; }
    const std::vector<COption>& GetOptions() const { return m_options; }
    bool HasFlag(const std::string& name) const;

private:
    std::vector<std::string> m_positional;
    std::vector<COption> m_options;
};

// Adds the value of "--set <name>=<value>" to `settings`; false with a one-line message in `error` when it
// has no name or no "=".
bool TakeSetting(const std::string& value, std::vector<std::pair<std::string, std::string>>& settings,
                 std::string& error);

} // namespace Zindel::Host
