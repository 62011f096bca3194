// Splitting a subcommand's arguments into positional arguments and options.
#include "host/command/CCommandLine.h"

#include <algorithm>

namespace Zindel::Host
{

namespace
{

// Names are compared as strings, not as pointers; an empty list matches nothing.
bool Contains(std::initializer_list<const char*> names, const std::string& name)
{
    return std::any_of(names.begin(), names.end(), [&](const char* candidate) { return name == candidate; });
}

} // namespace

bool CCommandLine::Parse(const std::vector<std::string>& arguments,
                         std::initializer_list<const char*> withValue,
                         std::initializer_list<const char*> flags, std::string& error)
{
    // Both lists are cleared so a reused object keeps nothing from an earlier call. On failure
    // they keep what was parsed before the refused argument.
    m_positional.clear();
    m_options.clear();
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (argument == "--")
        {
            m_positional.insert(m_positional.end(), arguments.begin() + static_cast<long>(i) + 1,
                                arguments.end());
            break;
        }
        // "--" alone was handled above, so "--x" is the shortest option; "-", "-v" or "-5" stay
        // positional.
        if (argument.size() < 3 || argument.compare(0, 2, "--") != 0)
        {
            m_positional.push_back(argument);
            continue;
        }
        // The name keeps its leading "--": "--gain=3" gives "--gain" with the value "3". Without
        // "=", substr(0, npos) takes the whole argument.
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (Contains(flags, name))
        {
            if (equals != std::string::npos)
            {
                error = name + " takes no value";
                return false;
            }
            m_options.push_back({name, {}});
        }
        else if (Contains(withValue, name))
        {
            if (equals != std::string::npos)
            {
                m_options.push_back({name, argument.substr(equals + 1)});
            }
            else if (i + 1 < arguments.size())
            {
                // The next argument is taken as the value whatever it is, even "--" or another
                // option, and ++i skips it so it is not parsed again.
                m_options.push_back({name, arguments[++i]});
            }
            else
            {
                error = name + " needs a value";
                return false;
            }
        }
        else
        {
            error = "unknown option " + name;
            return false;
        }
    }
    return true;
}

// Matches an option of that name whether it was given as a flag or with a value.
bool CCommandLine::HasFlag(const std::string& name) const
{
    return std::any_of(m_options.begin(), m_options.end(),
                       [&](const COption& option) { return option.name == name; });
}

bool TakeSetting(const std::string& value, std::vector<std::pair<std::string, std::string>>& settings,
                 std::string& error)
{
    const size_t equals = value.find('=');
    // The split is at the first "=": "a=b=c" gives "a" and "b=c", and "gain=" gives an empty
    // value. Only an empty name (equals == 0) or no "=" at all is refused.
    if (equals == std::string::npos || equals == 0)
    {
        error = "--set " + value + ": needs <name>=<value>";
        return false;
    }
    settings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    return true;
}

} // namespace Zindel::Host
