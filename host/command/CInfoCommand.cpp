// Printing what a component offers.
#include "host/command/CInfoCommand.h"
#include "host/command/CCommandLine.h"
#include "host/command/CHostedUnit.h"
#include "host/editor/CommandResult.h"
#include "host/editor/NumberText.h"

#include <algorithm>
#include <iostream>

namespace Zindel::Host
{

namespace
{

using TRow = std::vector<std::string>;

// Left-aligned columns two spaces apart, indented by two.
void PrintTable(const std::vector<TRow>& rows)
{
    // Each column is as wide as its widest cell across all rows. For example, rows {"id", "name"}
    // and {"12", "Gain"} give widths {2, 4}. A row shorter than the others only widens the columns
    // it has.
    std::vector<size_t> widths;
    for (const TRow& row : rows)
    {
        widths.resize(std::max(widths.size(), row.size()));
        for (size_t i = 0; i < row.size(); ++i)
        {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    for (const TRow& row : rows)
    {
        // The leading space plus the space before each cell makes the two-space indent. The
        // padding after a cell is its width minus its length plus one, so with the next cell's
        // space the columns sit two apart. The last cell gets no padding, so no line ends in
        // spaces.
        std::string line = " ";
        for (size_t i = 0; i < row.size(); ++i)
        {
            line +=
                " " + row[i] + (i + 1 < row.size() ? std::string(widths[i] - row[i].size() + 1, ' ') : "");
        }
        std::cout << line << '\n';
    }
}

std::string DescribeChannels(SInt16 count)
{
    // A count of -1 prints as "any"; every other count, negative or not, prints as its number.
    return count == -1 ? "any" : std::to_string(count);
}

std::string DescribeUnit(const CParameterInfo& parameter)
{
    if (!parameter.unitName.empty())
    {
        return parameter.unitName;
    }
    // The unit's own name comes first when it has one. Otherwise the generic unit shows as "-",
    // and any other unit shows as its number, e.g. "unit 13".
    return parameter.unit == kAudioUnitParameterUnit_Generic ? "-" : "unit " + std::to_string(parameter.unit);
}

// Our platform's units publish no text for parameter values, so a value shows as its number, to six
// significant digits.
std::string DescribeValue(const CHostedUnit& unit, const CParameterInfo& parameter)
{
    // A failed read fills the value cell with "?" and the status, so one unreadable parameter
    // still leaves the rest of the table.
    AudioUnitParameterValue value = 0;
    const OSStatus status = unit.GetInstance().GetParameter(parameter.id, value);
    return status == noErr ? FormatReadable(value) : "? (" + CHostedUnit::DescribeStatus(status) + ")";
}

} // namespace

int CInfoCommand::Run(const std::vector<std::string>& arguments)
{
    CCommandLine line;
    std::string error;
    // A parse error, or any count of positional arguments other than one, is a usage failure, and
    // its message starts with the subcommand's name.
    if (!line.Parse(arguments, {}, {}, error))
    {
        return FailUsage("info: " + error);
    }
    if (line.GetPositional().size() != 1)
    {
        return FailUsage("info needs one component path");
    }

    CHostedUnit unit;
    if (!unit.Open(line.GetPositional()[0], error))
    {
        return Fail(error);
    }

    std::cout << "component   " << unit.GetPath() << '\n';
    std::cout << "version     " << unit.DescribeVersion() << '\n';
    std::vector<AUChannelInfo> pairs;
    // The call's status is not checked. When no pairs come back, the channels line prints "any".
    unit.GetInstance().GetChannelConfigurations(pairs);
    std::string channels;
    for (const AUChannelInfo& pair : pairs)
    {
        // Pairs are joined with "; ". For example, {1,1} and {2,2} give "1 in, 1 out; 2 in, 2
        // out".
        channels += (channels.empty() ? "" : "; ") + DescribeChannels(pair.inChannels) + " in, " +
                    DescribeChannels(pair.outChannels) + " out";
    }
    std::cout << "channels    " << (channels.empty() ? "any" : channels) << '\n';

    std::cout << "parameters  " << unit.GetParameters().size() << '\n';
    if (!unit.GetParameters().empty())
    {
        // The header is the first row, so the column widths also fit the headings.
        std::vector<TRow> rows = {{"id", "name", "unit", "range", "default", "value"}};
        for (const CParameterInfo& parameter : unit.GetParameters())
        {
            rows.push_back({std::to_string(parameter.id), parameter.name, DescribeUnit(parameter),
                            FormatReadable(parameter.minValue) + " to " + FormatReadable(parameter.maxValue),
                            FormatReadable(parameter.defaultValue), DescribeValue(unit, parameter)});
        }
        PrintTable(rows);
    }

    std::cout << "presets     " << unit.GetPresets().size() << '\n';
    if (!unit.GetPresets().empty())
    {
        std::vector<TRow> rows = {{"number", "name"}};
        for (const CPresetInfo& preset : unit.GetPresets())
        {
            rows.push_back({std::to_string(preset.number), preset.name});
        }
        PrintTable(rows);
    }
    return kExitDone;
}

} // namespace Zindel::Host
