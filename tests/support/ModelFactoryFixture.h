// A skin model with its parser and model factory over model files written to a temporary folder.
#pragma once

#include "core/log/CMemMessageLog.h"
#include "skin/document/CSkinParser.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/CSkinModelFactory.h"
#include "support/CTempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ZindelTesting
{

using CTypedMessages = std::vector<std::pair<int, std::string>>;

// A model file around the body.
inline std::string Model(const std::string& body)
{
    return "<MODEL>" + body + "</MODEL>";
}

class CModelFactoryTest;

// A model and a factory of their own for one case of a table, over the fixture's parser and log, which
// it clears.
struct CCaseModel
{
    explicit CCaseModel(CModelFactoryTest& test);
    bool Parse(const std::string& content, bool preParse = false);
    bool PreParse(const std::string& content);
    template <class I>
    I* Find(const char* id)
    {
        return Zindel::SkinEngine::GetTypedObject<I>(model.GetObjectsDictionary(), id, false);
    }
    bool Has(const char* id) { return model.GetObjectsDictionary().GetObject(id) != nullptr; }

    CModelFactoryTest& test;
    Zindel::SkinEngine::CSkinModel model;
    Zindel::SkinEngine::CSkinModelFactory factory;
};

class CModelFactoryTest : public ::testing::Test
{
protected:
    friend struct CCaseModel;

    CModelFactoryTest();

    // Writes the text as the file (below the temporary folder) and returns its path.
    std::string Write(const std::string& content, const std::string& name = "model.xml") const;
    bool Parse(const std::string& content, bool preParse = false);
    bool PreParse(const std::string& content);
    // The build pass alone, as an owner that embeds MODEL runs it: only what the exposure registry already
    // references is built.
    bool Build(const std::string& content);

    // The messages as (type, text), without the information lines unless asked for.
    CTypedMessages Messages(bool withInformation = false) const;
    // Every message on a line of its own, for failure reports.
    std::string LogText() const;

    // The object of the id as I, without logging a failed lookup.
    template <class I>
    I* Find(const char* id)
    {
        return Zindel::SkinEngine::GetTypedObject<I>(model.GetObjectsDictionary(), id, false);
    }
    bool Has(const char* id) { return model.GetObjectsDictionary().GetObject(id) != nullptr; }

    CTempFolder folder;
    Zindel::CoreUtilities::CMemMessageLog log;
    Zindel::SkinEngine::CSkinParser parser;
    Zindel::SkinEngine::CSkinModel model;
    Zindel::SkinEngine::CSkinModelFactory factory;
};

} // namespace ZindelTesting
