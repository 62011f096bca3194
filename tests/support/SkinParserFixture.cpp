// A skin parser over skins written to a temporary folder, with handlers that log what reaches them.
#include "support/SkinParserFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace ZindelTesting
{

// Turns skins written below a temporary folder into logged parse results. Write puts a file on
// disk and Parse writes then parses it, while Record attaches start and end handlers that push
// text lines into `events`. FormatAttributes renders the attributes for those lines, and the
// Messages readers copy the log's entries out as plain strings. The "inside root" readers strip
// what an unknown `S` root adds, so a test can wrap its fragment in `<S>` and compare only the
// contents.
std::string FormatAttributes(const Zindel::Containers::IConstNamedAttributes& attributes)
{
    std::vector<std::string> pairs;
    const auto names = attributes.CreateNamesIterator();
    const auto values = attributes.CreateValuesIterator();
    for (names->First(), values->First(); !names->IsEnd(); names->Next(), values->Next())
    {
        pairs.push_back(std::string(names->GetValue()) + "=" + values->GetValue());
    }
    // Sorting makes the text independent of attribute order: attributes b=x and a=1 both give
    // "{a=1, b=x}".
    std::sort(pairs.begin(), pairs.end());
    std::string text = "{";
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        text += (i ? ", " : "") + pairs[i];
    }
    return text + "}";
}

void CSkinParserTest::Write(const std::string& relative, const std::string& content) const
{
    const std::filesystem::path path(folder.Join(relative));
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is truncated, written byte for byte and closed before
    // Write returns.
    std::ofstream(path, std::ios::binary) << content;
}

void CSkinParserTest::Record(std::initializer_list<const char*> names, bool result)
{
    for (const char* name : names)
    {
        const std::string element(name);
        // Each handler captures `this` and a copy of the name, so the fixture must outlive the
        // parse; both handlers return `result`.
        parser.RegisterStartHandler(name, new CFunctionStartHandler(
                                              [this, element, result](const auto& attributes)
                                              {
                                                  events.push_back("start " + element + " " +
                                                                   FormatAttributes(attributes));
                                                  return result;
                                              }));
        parser.RegisterEndHandler(name, new CFunctionEndHandler(
                                            [this, element, result]
                                            {
                                                events.push_back("end " + element);
                                                return result;
                                            }));
    }
}

bool CSkinParserTest::Parse(const std::string& content, const std::string& relative)
{
    Write(relative, content);
    // The path is joined again exactly as Write joined it, so the parser reads the file just
    // written.
    return parser.ParseFile(folder.Join(relative).c_str());
}

CMessages CSkinParserTest::Messages() const
{
    CMessages messages;
    for (const auto& message : log.GetMessages())
    {
        messages.emplace_back(message.type, message.text.GetCString());
    }
    return messages;
}

std::vector<std::string> CSkinParserTest::EventsInsideRoot() const
{
    std::vector<std::string> inside = events;
    // Only the exact texts are removed, so an S carrying attributes would stay in the list.
    inside.erase(std::remove_if(inside.begin(), inside.end(),
                                [](const std::string& e) { return e == "start S {}" || e == "end S"; }),
                 inside.end());
    return inside;
}

CMessages CSkinParserTest::MessagesInsideRoot() const
{
    CMessages messages = Messages();
    // Every message equal to that pair is dropped, not just the first.
    messages.erase(std::remove(messages.begin(), messages.end(),
                               std::make_pair(2, std::string("Skipping 'S': unknown tag"))),
                   messages.end());
    return messages;
}

std::vector<std::string> CSkinParserTest::Messages(int type) const
{
    std::vector<std::string> texts;
    for (const auto& message : log.GetMessages())
    {
        if (message.type == type)
        {
            texts.push_back(message.text.GetCString());
        }
    }
    return texts;
}

} // namespace ZindelTesting
