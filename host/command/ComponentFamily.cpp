// Finding the component of a family that takes a file's channels.
#include "host/command/ComponentFamily.h"
#include "host/command/CHostedUnit.h"

#include <algorithm>
#include <filesystem>

namespace Zindel::Host
{

// Finds, among the .so files beside a component, one whose name starts with the same family prefix
// and whose channel configurations accept a given channel count. FindComponentBeside takes the
// family from its own file name by cutting off the last capitalised word, collects the matching
// siblings, sorts them, opens each with CHostedUnit and tests its configurations with
// TakesChannels, then returns the first match's file name or an empty string. TakesChannels counts
// -1 as any count and treats an empty list as accepting every count.
bool TakesChannels(const std::vector<AUChannelInfo>& pairs, int channels)
{
    const auto accepts = [&](SInt16 count) { return count == -1 || count == channels; };
    return pairs.empty() || std::any_of(pairs.begin(), pairs.end(),
                                        [&](const AUChannelInfo& pair)
                                        { return accepts(pair.inChannels) && accepts(pair.outChannels); });
}

std::string FindComponentBeside(const std::string& componentPath, int channels)
{
    namespace fs = std::filesystem;
    const fs::path own(componentPath);
    const std::string ownName = own.stem().string();
    // Steps back to the last capital letter; for EchoMono the loop stops with word at 5, so the
    // family is Echo. A name whose only capital is its first letter, or that has no capital at
    // all, gives no family.
    size_t word = ownName.size();
    while (word > 0 && !(ownName[word - 1] >= 'A' && ownName[word - 1] <= 'Z'))
    {
        --word;
    }
    const std::string family = word > 1 ? ownName.substr(0, word - 1) : "";
    if (family.empty())
    {
        return "";
    }
    std::error_code failed;
    std::vector<fs::path> members;
    // Iteration errors end the scan without a message.
    for (fs::directory_iterator entry(own.has_parent_path() ? own.parent_path() : fs::path("."), failed), end;
         !failed && entry != end; entry.increment(failed))
    {
        const fs::path& path = entry->path();
        const std::string name = path.stem().string();
        // A sibling such as EchoStereo.so qualifies: its stem is longer than the family and starts
        // with it, has no further dot, is a regular file, and is not the component itself.
        if (path.extension() == ".so" && name.size() > family.size() &&
            name.compare(0, family.size(), family) == 0 && name.find('.') == std::string::npos &&
            entry->is_regular_file(failed) && !fs::equivalent(path, own, failed))
        {
            members.push_back(path);
        }
    }
    // Sorting makes the choice independent of the order in which the directory lists its entries.
    std::sort(members.begin(), members.end());
    for (const fs::path& path : members)
    {
        CHostedUnit other;
        std::string ignored;
        std::vector<AUChannelInfo> pairs;
        if (other.Open(path.string(), ignored))
        {
            other.GetInstance().GetChannelConfigurations(pairs);
            // A sibling that opens but reports no configurations is skipped, although
            // TakesChannels alone would accept an empty list.
            if (!pairs.empty() && TakesChannels(pairs, channels))
            {
                return path.filename().string();
            }
        }
    }
    return "";
}

} // namespace Zindel::Host
