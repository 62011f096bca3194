// The model's element tables against what the elements do: every attribute an element reads in either
// pass stands in its row, every attribute a row lists is read, and every element of the tables is handled
// by the model file the test makes of them.
#include "core/log/CMemMessageLog.h"
#include "core/timers/CManualTimerProvider.h"
#include "skin/document/CSkinParser.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/CSkinModelFactory.h"
#include "support/CTempFolder.h"
#include "support/RecordingElements.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
using SkinEngine::CSkinModelFactory;
using SkinEngine::SElementInfo;

// The attributes each element of a model file is given: none, or every one its row lists but those left
// out, with the value. A formula stands instead of the attributes read without one.
struct SAttributeSet
{
    const char* value;
    TNameSet leftOut;
};
const SAttributeSet kAttributeSets[] = {{nullptr, {}}, {"1", {}}, {"1", {"formula"}}};

// One element of every row inside MODEL (which takes its own row's attributes), each given the set of
// attributes. Ids are the element names, so that no object refuses another's id.
std::string ModelOfAllElements(const SAttributeSet& set)
{
    auto element = [&set](const SElementInfo& info, const std::string& content)
    {
        std::string text = std::string("<") + info.name;
        if (set.value != nullptr)
        {
            for (const std::string& name : Listed(info))
            {
                if (set.leftOut.count(name) == 0)
                {
                    text += " " + name + "=\"" + (name == "id" ? std::string(info.name) : set.value) + "\"";
                }
            }
        }
        return text + ">" + content + "</" + info.name + ">";
    };
    const SElementInfo* model = nullptr;
    std::string body;
    for (const SElementInfo* info : CSkinModelFactory::GetElementInfos())
    {
        if (std::string(info->name) == "MODEL")
        {
            model = info;
        }
        else
        {
            body += element(*info, "");
        }
    }
    return model != nullptr ? element(*model, body) : body;
}

// A model on a manual timer (the timed elements need one) whose two passes run with recording starts.
struct CRecordedModel
{
    CRecordedModel() : parser(&log), model(&timers, nullptr, &log), factory(&log, parser, model) {}

    // The pre-parse, then the build of every object whether referenced or not, each pass with recording
    // starts.
    void Run(const std::string& content)
    {
        const std::string path = folder.Join("model.xml");
        std::ofstream(path, std::ios::binary) << content;
        for (CRecordingRegistry* pass : {&preParse, &build})
        {
            if (pass == &build)
            {
                model.GetExposure().Reference("*");
            }
            parser.ResetHandlers();
            parser.SetRootElement("MODEL");
            factory.AddElements(*pass, pass == &preParse);
            parser.ParseFile(path.c_str());
        }
    }

    CTempFolder folder;
    CoreUtilities::CMemMessageLog log;
    System::CManualTimerProvider timers;
    SkinEngine::CSkinParser parser;
    SkinEngine::CSkinModel model;
    CSkinModelFactory factory;
    CRecordingRegistry preParse{parser};
    CRecordingRegistry build{parser};
};

TEST(ModelElementTables, AnElementNameStandsInOneRowOnly)
{
    TNameSet names;
    for (const SElementInfo* info : CSkinModelFactory::GetElementInfos())
    {
        EXPECT_TRUE(names.insert(info->name).second) << info->name;
    }
}

// Built without attributes and with every listed one present, so that a name read only when another is
// there is read too.
TEST(ModelElementTables, EveryAttributeAnElementReadsStandsInItsRow)
{
    for (const SAttributeSet& set : kAttributeSets)
    {
        SCOPED_TRACE(set.value != nullptr ? "listed attributes present" : "no attributes");
        CRecordedModel run;
        run.Run(ModelOfAllElements(set));
        for (const SElementInfo* info : run.build.rows)
        {
            const TNameSet listed = Listed(*info);
            for (CRecordingRegistry* pass : {&run.preParse, &run.build})
            {
                for (const std::string& name : pass->read[info->name])
                {
                    EXPECT_TRUE(listed.count(name) != 0)
                        << info->name << " reads \"" << name << "\", which its row does not list";
                }
            }
            EXPECT_EQ(run.build.built[info->name], 1) << info->name << " was not built by the model file";
        }
    }
}

// A listed attribute that no pass reads, whichever attributes are present, is one the element lost or
// never had, and the reference page misleads skin authors about it.
TEST(ModelElementTables, EveryAttributeItsRowListsIsRead)
{
    std::map<std::string, TNameSet> read;
    for (const SAttributeSet& set : kAttributeSets)
    {
        CRecordedModel run;
        run.Run(ModelOfAllElements(set));
        for (CRecordingRegistry* pass : {&run.preParse, &run.build})
        {
            for (const auto& [element, names] : pass->read)
            {
                read[element].insert(names.begin(), names.end());
            }
        }
    }
    for (const SElementInfo* info : CSkinModelFactory::GetElementInfos())
    {
        for (const std::string& name : Listed(*info))
        {
            EXPECT_TRUE(read[info->name].count(name) != 0)
                << info->name << " lists \"" << name << "\", which no pass reads";
        }
    }
}

} // namespace
} // namespace ZindelTesting
