// The element tables against what the elements do and what the reference page says: every attribute an
// element (SKIN, a widget element or one of the document's own) reads while it is built stands in its row,
// every element of the tables is built by the skin the test makes of them, and the committed page is the
// one the tables write.
#include "SkinUIFactoryFixture.h"

#include "skin/model/CSkinModelFactory.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/SkinReference.h"
#include "support/RecordingElements.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
using SkinEngine::SElementInfo;

class SkinElementTables : public CSkinUIFactoryTest
{
protected:
    // The rows of the widget tables, from a walk whose registrations are dropped.
    std::vector<const SElementInfo*> Rows()
    {
        CRecordingRegistry walk(parser);
        SkinEngine::RegisterSkinElements(Handler(), walk);
        parser.ResetHandlers();
        for (const auto& [name, read] : walk.read)
        {
            starts.insert(name);
        }
        return walk.rows;
    }

    // The elements that have a start handler.
    TNameSet starts;

    // A skin with one element of every row that has a start, each given every attribute its row lists
    // with the value, or none when the value is null. The 3D objects (the rows documented with the view)
    // stand in a view and the table row in a table, as they must to be built.
    std::string SkinOfAllElements(const char* value)
    {
        const std::vector<const SElementInfo*> rows = Rows();
        const SElementInfo* view = Find(rows, "VIEW_3D");
        const SElementInfo* table = Find(rows, "TABLE");
        std::string top;
        std::string objects3D;
        std::string tableRows;
        for (const SElementInfo* info : rows)
        {
            if (!HasStart(*info) || info == view || info == table)
            {
                continue;
            }
            const std::string element = Element(*info, value, "");
            if (view != nullptr && std::string(info->section) == view->section)
            {
                objects3D += element;
            }
            else if (std::string(info->name) == "TABLE_ROW")
            {
                tableRows += element;
            }
            else
            {
                top += element;
            }
        }
        if (view != nullptr)
        {
            top += Element(*view, value, objects3D);
        }
        if (table != nullptr)
        {
            top += Element(*table, value, tableRows);
        }
        return top;
    }

    static const SElementInfo* Find(const std::vector<const SElementInfo*>& rows, const char* name)
    {
        for (const SElementInfo* info : rows)
        {
            if (std::string(info->name) == name)
            {
                return info;
            }
        }
        return nullptr;
    }
    bool HasStart(const SElementInfo& info) { return starts.count(info.name) != 0; }
    static std::string Element(const SElementInfo& info, const char* value, const std::string& content)
    {
        std::string text = std::string("<") + info.name;
        if (value != nullptr)
        {
            for (const std::string& name : Listed(info))
            {
                text += " " + name + "=\"" + value + "\"";
            }
        }
        return text + ">" + content + "</" + info.name + ">";
    }

    // Both passes over the skin with recording starts; the recording registry.
    std::unique_ptr<CRecordingRegistry> Build(const std::string& body)
    {
        const std::string path = Write(std::string("<SKIN width=\"400\" height=\"300\">") + body + "</SKIN>");
        EXPECT_TRUE(factory.PreParse(path.c_str()));
        parser.ResetHandlers();
        parser.SetRootElement("SKIN");
        factory.RegisterSkinHandlers();
        auto registry = std::make_unique<CRecordingRegistry>(parser);
        factory.AddSkinElement(*registry);
        SkinEngine::RegisterSkinElements(Handler(), *registry);
        parser.ParseFile(path.c_str());
        Handler().Clear();
        data.Clear();
        return registry;
    }
};

TEST_F(SkinElementTables, AnElementNameStandsInOneRowOnly)
{
    TNameSet names;
    for (const SElementInfo* info : SkinEngine::CollectElementRows(Handler()))
    {
        EXPECT_TRUE(names.insert(info->name).second) << info->name;
    }
}

// Built once without attributes and once with every listed one present, so that a name read only when
// another is there is read too.
TEST_F(SkinElementTables, EveryAttributeAnElementReadsStandsInItsRow)
{
    for (const char* value : {static_cast<const char*>(nullptr), "1"})
    {
        const std::unique_ptr<CRecordingRegistry> built = Build(SkinOfAllElements(value));
        for (const SElementInfo* info : built->rows)
        {
            const TNameSet listed = Listed(*info);
            for (const std::string& name : built->read[info->name])
            {
                EXPECT_TRUE(listed.count(name) != 0)
                    << info->name << " reads \"" << name << "\", which its row does not list"
                    << (value != nullptr ? " (every listed attribute present)" : " (no attributes)");
            }
            if (HasStart(*info))
            {
                EXPECT_EQ(built->built[info->name], 1) << info->name << " was not built by the skin";
            }
        }
    }
}

// Parsed for what they read, not for success: an INCLUDE of "1" finds no file and a VARIABLE without an id
// is refused.
TEST_F(SkinElementTables, TheDocumentsOwnElementsReadOnlyWhatTheirRowsList)
{
    for (const char* value : {static_cast<const char*>(nullptr), "1"})
    {
        parser.ResetHandlers();
        parser.SetRootElement("SKIN");
        factory.RegisterSkinHandlers();
        CRecordingRegistry own(parser);
        parser.AddOwnElements(own);
        std::string body;
        for (const SElementInfo* info : own.rows)
        {
            body += Element(*info, value, "");
        }
        parser.ParseFile(Write("<SKIN>" + body + "</SKIN>").c_str());
        Handler().Clear();
        data.Clear();
        ASSERT_FALSE(own.rows.empty());
        for (const SElementInfo* info : own.rows)
        {
            const TNameSet listed = Listed(*info);
            for (const std::string& name : own.read[info->name])
            {
                EXPECT_TRUE(listed.count(name) != 0)
                    << info->name << " reads \"" << name << "\", which its row does not list"
                    << (value != nullptr ? " (every listed attribute present)" : " (no attributes)");
            }
            EXPECT_EQ(own.built[info->name], 1) << info->name << " was not started by the document";
        }
    }
}

TEST_F(SkinElementTables, TheCommittedReferencePageIsTheOneTheTablesWrite)
{
    const std::string path = std::string(ZINDEL_SOURCE_DIR) + "/docs/skins.md";
    std::ifstream file(path, std::ios::binary);
    std::ostringstream committed;
    committed << file.rdbuf();
    const std::string written = SkinEngine::WriteSkinReference(SkinEngine::CollectElementRows(Handler()));
    std::vector<const SElementInfo*> elsewhere = SkinEngine::CSkinModelFactory::GetElementInfos();
    elsewhere.push_back(&SkinEngine::CSkinUIFactory::GetSkinElementInfo());
    CRecordingRegistry own(parser);
    parser.AddOwnElements(own);
    parser.ResetHandlers();
    elsewhere.insert(elsewhere.end(), own.rows.begin(), own.rows.end());
    for (const SElementInfo* info : elsewhere)
    {
        EXPECT_NE(written.find(std::string("\n### ") + info->name + "\n"), std::string::npos)
            << "the page leaves out the element " << info->name;
    }
    EXPECT_TRUE(committed.str() == written)
        << path << " differs from what the element tables write; write it anew with "
        << "build/test/bin/skin-reference docs/skins.md (target skin-reference) and commit it";
}

} // namespace
} // namespace ZindelTesting
