// A skin model on a manual timer provider, with its parser and factory, over model files in a temporary
// folder: the tests of links, animators, recorders and collections drive time with Fire.
#pragma once

#include "core/log/CMemMessageLog.h"
#include "core/timers/CManualTimerProvider.h"
#include "skin/document/CSkinParser.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/CSkinModelFactory.h"
#include "support/CTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace ZindelTesting
{

struct CTimedModel
{
    CTimedModel() : parser(&log), model(&timers, nullptr, &log), factory(&log, parser, model) {}

    // Builds the body as a MODEL file; with preParse only what the file refers to is built.
    bool Parse(const std::string& body, bool preParse = false)
    {
        const std::string path = folder.Join("model.xml");
        std::ofstream(path, std::ios::binary) << "<MODEL>" + body + "</MODEL>";
        return factory.ParseModel(path.c_str(), preParse);
    }

    template <class I>
    I* Find(const char* id)
    {
        return Zindel::SkinEngine::GetTypedObject<I>(model.GetObjectsDictionary(), id, false);
    }
    Zindel::SkinEngine::TParam& Param(const char* id)
    {
        auto* param = Find<Zindel::SkinEngine::TParam>(id);
        EXPECT_NE(param, nullptr) << id;
        return param != nullptr ? *param : model.GetFallbackParam();
    }
    float Value(const char* id) { return Param(id).GetValue(); }

    // Errors and warnings, each on a line of its own.
    std::string Problems() const
    {
        std::string text;
        for (const auto& message : log.GetMessages())
        {
            if (message.type != Zindel::Core::IMessageLog::kInformation)
            {
                text += std::string(message.text.GetCString()) + "\n";
            }
        }
        return text;
    }

    CTempFolder folder;
    Zindel::System::CManualTimerProvider timers;
    Zindel::CoreUtilities::CMemMessageLog log;
    Zindel::SkinEngine::CSkinParser parser;
    Zindel::SkinEngine::CSkinModel model;
    Zindel::SkinEngine::CSkinModelFactory factory;
};

} // namespace ZindelTesting
