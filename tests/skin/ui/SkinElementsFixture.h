// Skins parsed into recording skin data for the element tests, with the skin's text colour pure blue.
#pragma once

#include "SkinUIFactoryFixture.h"

#include "core/log/IMessageLog.h"
#include "gui/CResourcesManager.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/TypedObjects.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace ZindelTesting
{

using Zindel::SkinEngine::GetTypedObject;
using Zindel::SkinEngine::TConstParam;
using Zindel::SkinEngine::TParam;

// Skin data that keeps the light widgets it is given, in order.
class CRecordingSkinData : public Zindel::SkinEngine::CGUISkinData
{
public:
    // The two leading base arguments are null, and the fixture's memory log receives the data's
    // messages; the fixture declares the log before the data, so the log is built first and
    // outlives it.
    explicit CRecordingSkinData(Zindel::CoreUtilities::CMemMessageLog& log)
        : CGUISkinData(nullptr, nullptr, &log)
    {
    }
    // Records the pointer before handing it to the base, so widgets lists the light widgets in the
    // order the parse added them; the fixture only reads these pointers and never deletes them.
    void AddLightWidget(Zindel::GUI::ILightWidget* widget) override
    {
        widgets.push_back(widget);
        CGUISkinData::AddLightWidget(widget);
    }
    void AddChildObject(Zindel::GUI::IChildCreate* object) override
    {
        children.push_back(object);
        CGUISkinData::AddChildObject(object);
    }
    std::vector<Zindel::GUI::ILightWidget*> widgets;
    // Native widgets, hosts and tooltips.
    std::vector<Zindel::GUI::IChildCreate*> children;
};

// Skins parsed into recording skin data, with the skin's text colour pure blue.
class CSkinElementsTest : public ::testing::Test
{
protected:
    // Runs before any member is destroyed, so the model is disconnected and the factory reset
    // while the data, window and log they were built on still exist; only then is the data
    // cleared.
    ~CSkinElementsTest() override
    {
        Model().DisconnectAll();
        factory.Reset();
        data.Clear();
    }

    // Parses the body inside a skin, referring to the names; true when every handler succeeded. The model
    // holds the parameter "gain" (-20 to 20), the curve "curve" and what the test adds.
    bool Build(const std::string& body, std::initializer_list<const char*> referenced = {},
               const std::string& model = "")
    {
        factory.Reset();
        data.Clear();
        // The recording vectors are emptied as well, so that Last and LastChild only see objects
        // of this parse.
        data.widgets.clear();
        data.children.clear();
        log.Clear();
        // object_ids joins the referenced names with ';': {"a", "b"} gives "a;b", and an empty
        // list leaves the attribute empty.
        std::string names;
        for (const char* name : referenced)
        {
            names += names.empty() ? name : std::string(";") + name;
        }
        const std::string path = folder.Join("skin.xml");
        // The temporary stream is flushed and closed at the end of this statement, before the
        // parser opens the file; the model text goes after the fixed objects, and the body goes
        // after MODEL, inside SKIN.
        std::ofstream(path, std::ios::binary)
            << "<SKIN text_color=\"#0000FF\"><MODEL><EXPOSED_OBJECTS object_ids=\"" + names +
                   "\"/><PARAM id=\"gain\" min=\"-20\" max=\"20\"/><CURVE id=\"curve\"/>" + model +
                   "</MODEL>" + body + "</SKIN>";
        file = path;
        const bool parsed = factory.Parse(path.c_str());
        return parsed;
    }
    // Walks the recorded widgets from the newest, so it returns the last one of the requested
    // type, or null when none matches.
    template <class TWidget>
    TWidget* Last()
    {
        for (auto it = data.widgets.rbegin(); it != data.widgets.rend(); ++it)
        {
            if (auto* widget = dynamic_cast<TWidget*>(*it))
            {
                return widget;
            }
        }
        return nullptr;
    }
    template <class TChild>
    TChild* LastChild()
    {
        for (auto it = data.children.rbegin(); it != data.children.rend(); ++it)
        {
            if (auto* child = dynamic_cast<TChild*>(*it))
            {
                return child;
            }
        }
        return nullptr;
    }
    Zindel::SkinEngine::CSkinModel& Model() { return data.GetSkinModel(); }
    void Reference(std::initializer_list<const char*> names) { ReferenceAll(Model(), names); }
    Zindel::SkinEngine::CSkinUIElementsHandler& Handler() { return factory.GetHandler(); }
    TParam* Writable(const char* name)
    {
        return GetTypedObject<TParam>(Model().GetObjectsDictionary(), name, false);
    }
    TConstParam* Readable(const char* name)
    {
        return GetTypedObject<TConstParam>(Model().GetObjectsDictionary(), name, false);
    }
    bool Exists(const char* name) { return Model().GetObjectsDictionary().GetObject(name) != nullptr; }
    // Copies the log's messages as type and text pairs, in the log's order.
    CTypedMessages Messages() const
    {
        CTypedMessages messages;
        for (const auto& message : log.GetMessages())
        {
            messages.emplace_back(message.type, message.text.GetCString());
        }
        return messages;
    }

    // Declaration order is construction order: the log comes before the parser and data that take
    // its address, the data before the window built on it, and the window and parser before the
    // factory.
    CTempFolder folder;
    Zindel::CoreUtilities::CMemMessageLog log;
    Zindel::SkinEngine::CSkinParser parser{&log};
    CRecordingSkinData data{log};
    CRecordingSkinWindow window{data};
    Zindel::SkinEngine::CSkinUIFactory factory{&log, parser, window,
                                               Zindel::GUI::CResourcesManager::GetInstance()};
    std::string file;
};

} // namespace ZindelTesting
