// The element tables against what the elements do and what the reference page says: every attribute an
// element (SKIN, a widget element or one of the document's own) reads while it is built stands in its row,
// every element of the tables is built by the skin the test makes of them, and the committed page is the
// one the tables write.
#include "SkinUIFactoryFixture.h"

#include "skin/model/CSkinModelFactory.h"
#include "skin/model/PropertyParts.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/SkinReference.h"
#include "support/RecordingElements.h"

#include <gtest/gtest.h>

#include <cctype>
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
    std::string SkinOfAllElements(const char* value, bool named = false)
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
            const std::string element = Element(*info, value, "", named);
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
            top += Element(*view, value, objects3D, named);
        }
        if (table != nullptr)
        {
            top += Element(*table, value, tableRows, named);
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
    // Named elements have their own name, in lower case, as their id.
    static std::string Element(const SElementInfo& info, const char* value, const std::string& content,
                               bool named = false)
    {
        std::string text = std::string("<") + info.name;
        if (named)
        {
            text += " id=\"" + Id(info) + "\"";
        }
        if (value != nullptr)
        {
            for (const std::string& name : Listed(info))
            {
                if (named && name == "id")
                {
                    continue;
                }
                text += " " + name + "=\"" + value + "\"";
            }
        }
        return text + ">" + content + "</" + info.name + ">";
    }

    static std::string Id(const SElementInfo& info)
    {
        std::string id = info.name;
        for (char& c : id)
        {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return id;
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

// Every element of the skin named, and every name referred to: what each publishes under its id is what
// the page says it publishes. Built once without attributes and once with every listed one present, since
// some properties are published only when an attribute asks for them (a grid's axis with its id).
TEST_F(SkinElementTables, EveryElementPublishesThePropertiesItsRowDocuments)
{
    TNameSet published;
    std::vector<const SElementInfo*> rows;
    for (const char* value : {static_cast<const char*>(nullptr), "1"})
    {
        const std::string path = Write(std::string("<SKIN id=\"skin\" width=\"400\" height=\"300\">") +
                                       SkinOfAllElements(value, true) + "</SKIN>");
        ASSERT_TRUE(factory.PreParse(path.c_str()));
        Handler().GetModelFactory().GetExposure().Reference("*");
        parser.ResetHandlers();
        parser.SetRootElement("SKIN");
        factory.RegisterSkinHandlers();
        CRecordingRegistry registry(parser);
        factory.AddSkinElement(registry);
        SkinEngine::RegisterSkinElements(Handler(), registry);
        parser.ParseFile(path.c_str());
        SkinEngine::ISkinModel& model = Handler().GetModelFactory().GetTargetModel();
        for (SkinEngine::ISkinDynamicObjectsDictionary* dictionary :
             {&model.GetObjectsDictionary(), &model.GetExposedObjectsDictionary()})
        {
            std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(
                dictionary->CreateIdIterator());
            for (ids->First(); !ids->IsEnd(); ids->Next())
            {
                published.insert(ids->GetValue());
            }
        }
        Handler().Clear();
        data.Clear();
        rows = registry.rows;
    }

    std::map<std::string, TNameSet> byElement;
    std::map<std::string, const SElementInfo*> byId;
    for (const SElementInfo* info : rows)
    {
        if (HasStart(*info) || info == &SkinEngine::CSkinUIFactory::GetSkinElementInfo())
        {
            byId[Id(*info)] = info;
        }
    }
    // The companions of a name (its description and default, minimum and maximum) come with it. Of the
    // names under no element's id, the window's are SKIN's; the rest are the model's own.
    for (const std::string& name : published)
    {
        const std::size_t point = name.find('.');
        const auto owner = point == std::string::npos ? byId.end() : byId.find(name.substr(0, point));
        const std::size_t last = name.rfind('.');
        const std::string companion = last == std::string::npos ? "" : name.substr(last + 1);
        if ((companion == "info" || companion == "default" || companion == "min" || companion == "max") &&
            published.count(name.substr(0, last)) != 0)
        {
            continue;
        }
        if (owner != byId.end())
        {
            byElement[owner->second->name].insert(name.substr(point + 1));
        }
        else if (name.rfind("window.", 0) == 0)
        {
            byElement["SKIN"].insert(name);
        }
    }
    ASSERT_FALSE(byElement.empty());
    for (const auto& [id, info] : byId)
    {
        TNameSet documented;
        const auto add = [&documented](const SkinEngine::SPropertySets& sets)
        {
            for (const SkinEngine::SPropertySet* set : sets)
            {
                for (const SkinEngine::SPropertyRow* row : set->rows)
                {
                    documented.insert(std::string(set->prefix != nullptr ? set->prefix : "") + row->suffix);
                }
            }
        };
        for (const SkinEngine::SAttributeGroup* group : info->groups)
        {
            add(group->properties);
        }
        add(info->properties);
        const TNameSet& actual = byElement[info->name];
        for (const std::string& name : actual)
        {
            EXPECT_TRUE(documented.count(name) != 0)
                << info->name << " publishes \"" << name << "\", which its row does not document";
        }
        for (const std::string& name : documented)
        {
            EXPECT_TRUE(actual.count(name) != 0)
                << info->name << " documents \"" << name << "\", which it does not publish";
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
