// A skin parser over skins written to a temporary folder, with handlers that log what reaches them.
#pragma once

#include "core/log/CMemMessageLog.h"
#include "skin/document/CSkinParser.h"
#include "support/CTempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ZindelTesting
{

using CMessages = std::vector<std::pair<int, std::string>>;

// The attributes as "{a=1, b=x}", sorted by name.
std::string FormatAttributes(const Zindel::Containers::IConstNamedAttributes& attributes);

// A start handler around a function.
class CFunctionStartHandler : public Zindel::SkinEngine::TStartHandler
{
public:
    using TFunction = std::function<bool(const Zindel::Containers::IConstNamedAttributes&)>;
    explicit CFunctionStartHandler(TFunction function) : m_function(std::move(function)) {}
    bool Execute(const Zindel::Containers::IConstNamedAttributes& attributes) override
    {
        return m_function(attributes);
    }

private:
    TFunction m_function;
};

class CFunctionEndHandler : public Zindel::SkinEngine::TEndHandler
{
public:
    explicit CFunctionEndHandler(std::function<bool()> function) : m_function(std::move(function)) {}
    bool Execute() override { return m_function(); }

private:
    std::function<bool()> m_function;
};

class CSkinParserTest : public ::testing::Test
{
protected:
    CSkinParserTest() : parser(&log) {}

    // Writes the file below the temporary folder, creating its folders.
    void Write(const std::string& relative, const std::string& content) const;
    // Registers start and end handlers that log "start NAME {attributes}" and "end NAME" into events.
    void Record(std::initializer_list<const char*> names, bool result = true);
    // Writes the skin as "skin.xml" (or the name given) and parses it.
    bool Parse(const std::string& content, const std::string& relative = "skin.xml");
    // Every message of the log as (type, text).
    CMessages Messages() const;
    // The messages of one type.
    std::vector<std::string> Messages(int type) const;
    // What a parse of "<S>...</S>" gave inside its unknown root S: the events without S's own start and
    // end, and the messages without the warning that S is skipped.
    std::vector<std::string> EventsInsideRoot() const;
    CMessages MessagesInsideRoot() const;

    CTempFolder folder;
    Zindel::CoreUtilities::CMemMessageLog log;
    Zindel::SkinEngine::CSkinParser parser;
    std::vector<std::string> events;
};

} // namespace ZindelTesting
