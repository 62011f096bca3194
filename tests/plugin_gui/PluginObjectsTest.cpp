// Tests of the plug-in's objects published in a skin model and of the loading of the plug-in's model file.
#include "support/CTempFolder.h"
#include "support/Listener.h"
#include "support/PluginConnectionsFixture.h"

#include "core/log/CMemMessageLog.h"
#include "core/timers/CManualTimerProvider.h"
#include "plugin_gui/PluginObjects.h"
#include "skin/model/CSkinModel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace
{

using namespace Zindel::SkinEngine;
using Zindel::Audio::Plugin::LoadPluginSkinModel;
using Zindel::Audio::Plugin::PublishPluginObjects;
using Zindel::DataModel::Objects::IConstParamInfo;
using ZindelTesting::CFakePlugin;
using ZindelTesting::CListener;

// A setting changed through one of its values reaches every proxy of that setting, each of which runs
// the listeners once: the listeners heard are then the unit repeated.
::testing::AssertionResult RepeatsOf(const std::string& heard, const std::string& unit)
{
    std::string repeated;
    while (repeated.size() < heard.size() && !unit.empty())
    {
        repeated += unit;
    }
    if (repeated == heard && (heard.empty() == unit.empty()))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "heard \"" << heard << "\", expected repeats of \"" << unit << "\"";
}

// Seven host parameters ("Bypass", "P1".."P6"), two outputs, two curves, one MIDI setting per parameter.
class PluginObjects : public ::testing::Test
{
protected:
    template <class I>
    I* Find(const std::string& id)
    {
        return GetTypedObject<I>(m_model->GetObjectsDictionary(), id.c_str(), false);
    }
    bool Has(const std::string& id)
    {
        return m_model->GetObjectsDictionary().GetObject(id.c_str()) != nullptr;
    }
    void Publish(const ISkinModelExposure* exposure)
    {
        PublishPluginObjects(m_plugin.Record(), *m_model, exposure, &m_inputValue, &m_inputEdit, &m_midiInput,
                             &m_midiOutput);
    }
    // The listeners that ran since the last call, as tags in the order value, edit, MIDI in, MIDI out.
    std::string Heard()
    {
        m_timers.Fire();
        return std::exchange(m_heard, "");
    }

    CFakePlugin m_plugin{7, 2, 2, 7, 2};
    Zindel::System::CManualTimerProvider m_timers;
    Zindel::CoreUtilities::CMemMessageLog m_log;
    CSkinModelExposure m_exposure;
    std::string m_heard;
    CListener m_inputValue{[this] { m_heard += 'v'; }};
    CListener m_inputEdit{[this] { m_heard += 'e'; }};
    CListener m_midiInput{[this] { m_heard += 'i'; }};
    CListener m_midiOutput{[this] { m_heard += 'o'; }};
    // Declared last: it goes first, while the listeners and the plug-in still exist.
    std::unique_ptr<CSkinModel> m_model = std::make_unique<CSkinModel>(&m_timers, nullptr, &m_log);
};

TEST_F(PluginObjects, WithoutRegistryEveryNameIsPublishedWithItsInfoDefaultAndPause)
{
    Publish(nullptr);
    const char* present[] = {"dsp.input0",
                             "dsp.input0.info",
                             "dsp.input0.default",
                             "dsp.input6.paused",
                             "dsp.output1",
                             "dsp.output1.paused",
                             "dsp.output_curve1",
                             "dsp.output_curve1.x_info",
                             "dsp.output_curve1.paused",
                             "midi.last_message",
                             "midi.last_message.channel",
                             "midi.last_message.cc",
                             "midi.input0.channel",
                             "midi.input6.enabled.info",
                             "midi.output1.max.default"};
    const char* absent[] = {"dsp.input7", "dsp.input0.min", "dsp.output2", "midi.input7.channel",
                            "midi.output2.cc"};
    for (const char* id : present)
    {
        EXPECT_TRUE(Has(id)) << id;
    }
    for (const char* id : absent)
    {
        EXPECT_FALSE(Has(id)) << id;
    }
    EXPECT_EQ(Find<TParam>("dsp.output1"), nullptr);
    EXPECT_NE(Find<TConstParam>("dsp.output1"), nullptr);
    EXPECT_EQ(Find<TParam>("midi.last_message.cc"), nullptr);
}

TEST_F(PluginObjects, DescriptionsAreNamedAndBoundedAsTheSkinExpectsThem)
{
    m_plugin.Input(1).GetParamInfo().SetDefault(2.0f);
    Publish(nullptr);
    const struct
    {
        const char* id;
        const char* name;
        int kind;
        float min;
        float max;
        float defaultValue;
        const char* textOf1;
    } cases[] = {
        {"dsp.input0.paused", "dsp.input0.paused", 0, 0, 1, 0, "1.00"},
        {"midi.last_message.channel", "Channel", 1, 1, 16, 1, "1.00"},
        {"midi.last_message.cc", "CC", 1, 0, 127, 0, "1.00"},
        {"midi.input0.channel", "Bypass Channel", 1, 0, 16, 0, "1"},
        {"midi.input1.cc", "P1 CC", 1, 0, 127, 65, "1"},
        {"midi.input1.min", "P1 min", 2, 0, 10, 2, nullptr},
        {"midi.input1.max", "P1 max", 2, 0, 10, 2, nullptr},
        {"midi.input0.enabled", "Bypass Enabled", 0, 0, 1, 0, "On"},
        {"midi.output0.channel", "Out0 Channel", 1, 1, 16, 1, "1"},
        {"midi.output1.enabled", "Out1 Enabled", 0, 0, 1, 0, "On"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        TConstParam* object = Find<TConstParam>(c.id);
        ASSERT_NE(object, nullptr);
        const IConstParamInfo& info = object->GetInfo();
        EXPECT_STREQ(info.GetName(), c.name);
        EXPECT_EQ(info.GetKind(), c.kind);
        EXPECT_EQ(info.GetMin(), c.min);
        EXPECT_EQ(info.GetMax(), c.max);
        EXPECT_EQ(info.GetDefault(), c.defaultValue);
        if (c.textOf1 != nullptr)
        {
            char* text = nullptr;
            info.GetValueToText()->ToText(&text, 1.0f);
            const std::unique_ptr<char[]> owned(text);
            EXPECT_STREQ(text, c.textOf1);
        }
    }
}

TEST_F(PluginObjects, WithARegistryOnlyReferencedNamesExist)
{
    m_exposure.Reference("dsp.input3.paused");
    m_exposure.Reference("dsp.output0.info");
    m_exposure.Reference("midi.input2.cc");
    Publish(&m_exposure);

    EXPECT_FALSE(Has("dsp.input3"));
    EXPECT_FALSE(Has("dsp.input2.paused"));
    EXPECT_FALSE(Has("dsp.output0"));
    EXPECT_TRUE(Has("dsp.output0.info"));
    EXPECT_FALSE(Has("midi.input2.channel"));
    EXPECT_TRUE(Has("midi.input2.cc"));
    // The last message's object is there whatever the skin references; its fields are not.
    EXPECT_TRUE(Has("midi.last_message"));
    EXPECT_FALSE(Has("midi.last_message.channel"));

    // The companion alone keeps its proxy alive and pauses it.
    TParam* paused = Find<TParam>("dsp.input3.paused");
    ASSERT_NE(paused, nullptr);
    EXPECT_EQ(paused->GetValue(), 0.0f);
    paused->SetValue(1.0f);
    EXPECT_EQ(paused->GetValue(), 1.0f);
    m_plugin.Input(3).SetValue(5.0f);
    EXPECT_EQ(Heard(), "");
}

TEST_F(PluginObjects, WritesReachTheSettingsTruncatedAndThroughTheirEnableState)
{
    Publish(nullptr);
    auto& setting = m_plugin.MIDI().GetInputCCSettings().GetAt(2);
    const struct
    {
        const char* id;
        float written;
    } writes[] = {{"midi.input2.channel", 3.7f},
                  {"midi.input2.enabled", 0.5f},
                  {"midi.input2.cc", 1e30f},
                  {"midi.input2.max", 7.5f}};
    for (const auto& w : writes)
    {
        TParam* object = Find<TParam>(w.id);
        ASSERT_NE(object, nullptr) << w.id;
        object->SetValue(w.written);
    }
    EXPECT_EQ(setting.GetChannel(), 3);
    EXPECT_TRUE(setting.IsEnabled());
    EXPECT_EQ(setting.GetNumber(), std::numeric_limits<int>::max());
    EXPECT_EQ(setting.GetMax(), 7.5f);
}

TEST_F(PluginObjects, ListenersFollowExactlyTheInputsAndTheSettingsOfTheirDirection)
{
    // A parameter without edit gestures is not followed by the edit listener.
    m_plugin.Input(2).GetParamInfo().SetKind(3);
    Publish(nullptr);
    const struct
    {
        const char* id;
        float written;
        const char* heard;
    } cases[] = {
        {"dsp.input1", 4.0f, "ve"},           {"dsp.input2", 4.0f, "v"},
        {"dsp.input1.paused", 1.0f, ""},      {"dsp.output0.paused", 1.0f, ""},
        {"midi.input0.channel", 2.0f, "vei"}, {"midi.input1.enabled", 1.0f, "vei"},
        {"midi.output1.min", 0.5f, "veo"},    {"midi.output0.cc", 9.0f, "veo"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        TParam* object = Find<TParam>(c.id);
        ASSERT_NE(object, nullptr);
        object->SetValue(c.written);
        // The write is heard once, with its settings listener; the other values of the same setting
        // then pick the change up on their ticks, which is no edit of theirs.
        const std::string heard = Heard();
        const std::string unit = c.heard;
        EXPECT_EQ(heard.substr(0, unit.size()), unit);
        EXPECT_TRUE(heard.size() == unit.size() || RepeatsOf(heard.substr(unit.size()), "ve")) << heard;
    }
    // A change of the settings themselves (a reset, a preset load, a restore) is picked up on a tick and
    // reported as a value change, but it is no edit made in the skin: the settings listeners stay silent.
    m_plugin.MIDI().GetInputCCSettings().GetAt(0).SetChannel(9);
    m_plugin.MIDI().GetOutputCCSettings().GetAt(0).SetNumber(12);
    EXPECT_TRUE(RepeatsOf(Heard(), "ve"));
    // Changes of outputs and of the last message reach no listener.
    m_plugin.Output(0).SetValue(0.5f);
    m_plugin.MIDI().GetLastMessage().SetChannel(4);
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(Find<TConstParam>("midi.last_message.channel")->GetValue(), 4.0f);
}

TEST_F(PluginObjects, ModelGoesFirstListenersThenProxiesThenSettingWrappers)
{
    Publish(nullptr);
    Find<TParam>("midi.input1.channel")->SetValue(5.0f);
    EXPECT_FALSE(Heard().empty());
    // Destroying in any other order would reach freed proxies or wrappers (the sanitizer sees it), and a
    // setting changed afterwards would notify a wrapper that is gone.
    m_model.reset();
    m_plugin.MIDI().GetInputCCSettings().GetAt(1).SetChannel(6);
    m_plugin.Input(1).SetValue(3.0f);
    EXPECT_EQ(m_timers.GetTimerCount(), 0);
    EXPECT_EQ(m_heard, "");
}

TEST_F(PluginObjects, MissingCollectionsAndSurplusSettingsPublishOnlyWhatHasADescription)
{
    CFakePlugin plugin(2, 0, 0, 5, 3);
    plugin.Record().SetOutputParams(nullptr);
    plugin.Record().SetOutputCurves(nullptr);
    PublishPluginObjects(plugin.Record(), *m_model, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(Has("midi.input1.channel"));
    EXPECT_FALSE(Has("midi.input2.channel"));
    EXPECT_FALSE(Has("midi.output0.channel"));
    EXPECT_FALSE(Has("dsp.output0"));
    // The settings' wrappers follow the settings: the model goes while the local plug-in still exists.
    m_model.reset();
}

TEST_F(PluginObjects, NoHostParametersPublishNothingAndNoControllerNoMIDINames)
{
    m_plugin.Record().SetInputParams(nullptr);
    Publish(nullptr);
    EXPECT_FALSE(Has("midi.last_message"));
    EXPECT_FALSE(Has("dsp.output0"));
    EXPECT_EQ(m_timers.GetTimerCount(), 0);

    CFakePlugin silent(1, 1, 0, 1, 1, false);
    PublishPluginObjects(silent.Record(), *m_model, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(Has("dsp.input0"));
    EXPECT_FALSE(Has("midi.last_message"));
    EXPECT_FALSE(Has("midi.input0.channel"));
    m_model.reset();
}

TEST_F(PluginObjects, ASecondPublicationKeepsTheFirstLastMessageAndLogsTheTakenNames)
{
    Publish(nullptr);
    Zindel::Runtime::IDynamicObject* first = m_model->GetObjectsDictionary().GetObject("midi.last_message");
    Publish(nullptr);
    EXPECT_EQ(m_model->GetObjectsDictionary().GetObject("midi.last_message"), first);
    EXPECT_GT(m_log.GetMessageCount(), 0);
}

// A model file written to a temporary folder, loaded with the plug-in objects published first.
class PluginModelFile : public PluginObjects
{
protected:
    std::string Write(const std::string& text)
    {
        const std::string path = m_folder.GetPath() + "/model.xml";
        std::ofstream(path) << text;
        return path;
    }
    bool Load(const std::string& text, ISkinModel* shared = nullptr)
    {
        return LoadPluginSkinModel(Write(text).c_str(), *m_model, m_plugin.Record(), &m_log, &m_inputValue,
                                   &m_inputEdit, shared);
    }

    CTempFolder m_folder;
};

TEST_F(PluginModelFile, PublishesWhatTheFileReferencesAndImportsTheSharedModelsExposedObjects)
{
    CSkinModel shared(&m_timers, nullptr, nullptr);
    shared.SetName("shared");
    auto* sharedParam = new Zindel::DataModel::Objects::CCaptureParam;
    sharedParam->GetParamInfo().SetMax(10.0f);
    shared.AddParam("level", sharedParam, 1, 1);
    shared.Expose("level");

    EXPECT_TRUE(Load(R"(<MODEL><PARAM id="p" min="0" max="10"/><PARAM_LINK from="dsp.input1" to="p"/>
        <PARAM_LINK from="shared.level" to="p"/></MODEL>)",
                     &shared));
    EXPECT_TRUE(Has("dsp.input1"));
    EXPECT_FALSE(Has("dsp.input2"));
    EXPECT_FALSE(Has("midi.input1.channel"));
    ASSERT_NE(Find<TParam>("shared.level"), nullptr);
    EXPECT_EQ(Find<TParam>("shared.level"), static_cast<TParam*>(sharedParam));
    std::string messages;
    for (const auto& message : m_log.GetMessages())
    {
        messages += std::string(message.text.GetCString()) + "\n";
    }
    EXPECT_NE(messages.find("Pre-Parsing the model...\n"), std::string::npos) << messages;
    EXPECT_NE(messages.find("\nParsing the model...\n"), std::string::npos) << messages;
    // Imported, not owned: the parameter outlives the model that imported it.
    m_model.reset();
    sharedParam->SetValue(1.0f);
    EXPECT_EQ(sharedParam->GetValue(), 1.0f);
}

TEST_F(PluginModelFile, AFailedPreParsePublishesNothing)
{
    EXPECT_FALSE(Load(R"(<MODEL><PARAM_LINK from="dsp.input1"/></MODEL>)"));
    EXPECT_FALSE(Has("dsp.input1"));
    EXPECT_FALSE(Has("midi.last_message"));
    EXPECT_EQ(m_timers.GetTimerCount(), 0);
}

} // namespace
