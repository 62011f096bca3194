// Tests of the default and global settings: defaults, the file "global.pref", bad files, events and locks.
#include "CTestHome.h"
#include "XmlTestSupport.h"
#include "support/EventLog.h"
#include "support/ThreadTestSupport.h"

#include "core/serialization/CXmlDataObject.h"
#include "plugin/paths/CAudioPluginDllFilePaths.h"
#include "plugin/paths/CAudioPluginFilePathsBase.h"
#include "plugin/paths/PluginFolders.h"
#include "plugin/settings/CAudioPluginDefaultSettings.h"
#include "plugin/settings/TAudioPluginConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace
{

using namespace Zindel::Audio::Plugin;
using namespace Zindel::DataModel::Objects;
using PluginTests::BodyOf;
using PluginTests::CTestHome;
using Zindel::Serialization::CXmlDataObject;
using ZindelTesting::CEventLog;
namespace fs = std::filesystem;

using CInfos = CAudioPluginDefaultSettings::CParamInfos;

// Parameter i ranges from -i to i + 1.
std::unique_ptr<CInfos> MakeInfos(int count)
{
    auto infos = std::make_unique<CInfos>();
    infos->SetCount(count);
    for (int i = 0; i < count; ++i)
    {
        // Parameter i is real-valued with minimum -i and maximum i + 1. So parameter 0 spans 0 to
        // 1 and parameter 1 spans -1 to 2, the ranges the saved file shows.
        infos->GetVector()[i] =
            CParamInfo(ParamKind::kReal, "P", "", "", nullptr, -1.0f * static_cast<float>(i),
                       static_cast<float>(i) + 1.0f, 0.0f, true);
    }
    return infos;
}

std::string TakeSettingsText(char* text)
{
    // Takes ownership of a string from the settings functions and frees it with delete[]; null
    // reads as "<null>".
    const std::unique_ptr<char[]> owned(text);
    return text ? std::string(text) : std::string("<null>");
}

// The data folder of the running test program, from which the fake default skin and every expected
// skin path are built.
std::string OwnDataFolder()
{
    char* folder = nullptr;
    GetPluginDataFolder(&folder);
    return TakeSettingsText(folder);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& content)
{
    // Writes the content in binary mode, so files such as the binary and truncated cases reach
    // disk unchanged.
    std::ofstream(path, std::ios::binary) << content;
}

// Data paths of the test's choosing: the global settings file where the test says, the default
// skin inside the data folder of the test program, as the settings expect it.
class CFakeDataPaths : public CAudioPluginFilePathsBase
{
public:
    explicit CFakeDataPaths(const std::string& globalSettingsPath)
    {
        m_globalSettingsPath = globalSettingsPath.c_str();
        // The default skin sits inside the program's data folder. The skin tests below expect the
        // settings to store a skin in that folder as a relative path and to resolve it against
        // that folder.
        m_defaultSkinPath = (OwnDataFolder() + "/Skins/default.xml").c_str();
    }
};

// Settings over a global settings file in a temporary folder, sized by MakeInfos.
class DefaultSettings : public ::testing::Test
{
protected:
    // Stops the test when the temporary home could not be made, since the settings file path lies
    // inside it.
    void SetUp() override { ASSERT_TRUE(home.IsReady()); }

    // Both info lists are replaced before InitDefaults. The settings size their input lists from
    // the first and their output and automation lists from the second. The fixture keeps the
    // infos, so tests can compare ranges afterwards.
    void Init(int inputs, int outputs)
    {
        inputInfos = MakeInfos(inputs);
        outputInfos = MakeInfos(outputs);
        settings.InitDefaults(*inputInfos, *outputInfos);
    }

    // Fresh lists of the sizes of the settings.
    CMIDICCSettings InputCopy() const
    {
        CMIDICCSettings copy;
        // The copy is sized first, because the getters fill only as many entries as the target
        // holds, as the last test shows with a 9-long target over 3 entries.
        copy.SetCount(inputInfos->GetCount());
        settings.GetInputCCSettings(copy);
        return copy;
    }
    CMIDICCSettings OutputCopy() const
    {
        CMIDICCSettings copy;
        copy.SetCount(outputInfos->GetCount());
        settings.GetOutputCCSettings(copy);
        return copy;
    }
    CAutomationSettings AutomationCopy() const
    {
        CAutomationSettings copy;
        copy.SetCount(outputInfos->GetCount());
        for (int i = 0; i < copy.GetCount(); ++i)
        {
            // Every fresh flag is flipped before the getter runs, so an entry the getter did not
            // write would show the opposite of what was stored.
            copy.GetAt(i).SetEnabled(!copy.GetAt(i).IsEnabled());
        }
        settings.GetAutomationSettings(copy);
        return copy;
    }
    std::string SkinFile() const
    {
        char* path = nullptr;
        settings.GetSkinFile(&path);
        return TakeSettingsText(path);
    }

    // Members are built in declaration order. The home comes first, so path already points into
    // the temporary HOME when the fake paths and the settings are built over it.
    CTestHome home;
    const std::string path = home.Join("global.pref");
    const std::string dataFolder = OwnDataFolder();
    CFakeDataPaths paths{path};
    CAudioPluginDefaultSettings settings{paths};
    // The lists stay empty until a test calls Init, so the helpers also work on zero-length lists.
    std::unique_ptr<CInfos> inputInfos = MakeInfos(0);
    std::unique_ptr<CInfos> outputInfos = MakeInfos(0);
};

struct SExpectedSetting
{
    int channel;
    int number;
};

void ExpectDefault(const IMIDICCSetting& setting, const IConstParamInfo& info, SExpectedSetting expected)
{
    // Checks what InitDefaults gives a parameter: disabled, the expected channel and number, and
    // the parameter's own minimum and maximum.
    EXPECT_FALSE(setting.IsEnabled());
    EXPECT_EQ(setting.GetChannel(), expected.channel);
    EXPECT_EQ(setting.GetNumber(), expected.number);
    EXPECT_EQ(setting.GetMin(), info.GetMin());
    EXPECT_EQ(setting.GetMax(), info.GetMax());
}

TEST_F(DefaultSettings, SevenInputsGetChannelZeroAndNumbersZeroToSixDisabledWithTheirRanges)
{
    Init(7, 0);
    const CMIDICCSettings inputs = InputCopy();
    ASSERT_EQ(inputs.GetCount(), 7);
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        // With at most 128 inputs, every input is on channel 0 and its number equals its index.
        ExpectDefault(inputs.GetAt(i), inputInfos->GetAt(i), {0, i});
        EXPECT_EQ(inputs.GetAt(i).GetCurve(), kCurveLinear);
    }
    EXPECT_EQ(SkinFile(), dataFolder + "/Skins/default.xml");
    // 20 is the rate in force before any default rate is set or any file is loaded.
    EXPECT_EQ(settings.GetOutputRefreshRate(), 20.0);
    EXPECT_STREQ(settings.GetClassId(), "{E3E4C470-BBE8-4383-BC84-49C4C2313F9E}");
}

TEST_F(DefaultSettings, ManyParametersGetChannelsAndNumbersDealtOutInSequence)
{
    struct Case
    {
        bool input;
        int count;
        int index;
        SExpectedSetting expected;
    };
    // The input cases show 128 numbers dealt per channel. With more than 128 inputs, channels
    // start at 1: index i gets channel i / 128 + 1 and number i % 128. For example, 1000 / 128 = 7
    // gives channel 8, and 1000 - 896 = 104 gives the number. After channel 16 the deal wraps, so
    // input 2048 of 2049 is back on channel 1, number 0.
    const Case cases[] = {
        {true, 128, 127, {0, 127}}, {true, 200, 0, {1, 0}},         {true, 200, 127, {1, 127}},
        {true, 200, 128, {2, 0}},   {true, 200, 199, {2, 71}},      {true, 2049, 2047, {16, 127}},
        {true, 2049, 2048, {1, 0}}, {true, 2049, 1000, {8, 104}},   {false, 3, 0, {1, 1}},
        {false, 3, 2, {1, 3}},      {false, 130, 126, {1, 127}},    {false, 130, 127, {2, 0}},
        {false, 130, 129, {2, 2}},  {false, 2050, 2046, {16, 127}}, {false, 2050, 2047, {1, 0}},
    };
    // Outputs are dealt one place further on and always start from channel 1. So output 2 of 3
    // gets number 3, output 127 of 130 reaches place 128 (channel 2, number 0), and output 2047 of
    // 2050 reaches place 2048 and wraps to channel 1, number 0.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.input ? "input " : "output ") << c.index << " of " << c.count);
        // Init runs again for each case, so every case starts from fresh defaults sized to its own
        // count.
        Init(c.input ? c.count : 0, c.input ? 0 : c.count);
        const CMIDICCSettings list = c.input ? InputCopy() : OutputCopy();
        ASSERT_EQ(list.GetCount(), c.count);
        const CInfos& infos = c.input ? *inputInfos : *outputInfos;
        ExpectDefault(list.GetAt(c.index), infos.GetAt(c.index), c.expected);
    }
}

TEST_F(DefaultSettings, AutomationSettingsStartDisabled)
{
    // Automation gets one entry per output parameter, here three, and every entry is disabled.
    Init(1, 3);
    const CAutomationSettings automation = AutomationCopy();
    ASSERT_EQ(automation.GetCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(automation.GetAt(i).IsEnabled());
    }
}

TEST_F(DefaultSettings, InitDefaultsAgainResizesAndResetsEveryList)
{
    Init(3, 2);
    CMIDICCSettings changed = InputCopy();
    // Both the flag and the curve are changed, so the second Init can be seen to reset the one and
    // keep the other.
    changed.GetAt(0).SetEnabled(true);
    changed.GetAt(0).SetCurve(kCurveExp);
    settings.SetInputCCSettings(changed);
    // Inputs grow from 3 to 5 and outputs shrink from 2 to 1. Index 0 is put back to its defaults,
    // and the new index 4 gets them too.
    Init(5, 1);
    const CMIDICCSettings inputs = InputCopy();
    ASSERT_EQ(inputs.GetCount(), 5);
    ExpectDefault(inputs.GetAt(0), inputInfos->GetAt(0), {0, 0});
    // Resetting leaves the curve alone.
    EXPECT_EQ(inputs.GetAt(0).GetCurve(), kCurveExp);
    ExpectDefault(inputs.GetAt(4), inputInfos->GetAt(4), {0, 4});
    EXPECT_EQ(OutputCopy().GetCount(), 1);
}

TEST_F(DefaultSettings, SettersCopyUpToTheSmallerCountAndNotifyTheirKindOnce)
{
    Init(3, 2);
    CEventLog log;
    log.Watch(settings.GetInputCCSettingsChangedEvent(), 'I');
    log.Watch(settings.GetOutputCCSettingsChangedEvent(), 'O');
    log.Watch(settings.GetAutomationSettingsChangedEvent(), 'A');
    // 'X' follows the general changed event, which none of the setters below is expected to fire.
    log.Watch(settings.GetChangedEvent(), 'X');

    CMIDICCSettings longer;
    longer.SetCount(5);
    for (int i = 0; i < 5; ++i)
    {
        longer.GetAt(i).SetNumber(60 + i);
        longer.GetAt(i).SetEnabled(true);
    }
    // Only the first 3 of the 5 entries fit, and the input event fires once for the whole list,
    // not once per entry.
    settings.SetInputCCSettings(longer);
    EXPECT_EQ(log.Take(), "I");
    CMIDICCSettings shorter;
    shorter.SetCount(1);
    shorter.GetAt(0).SetChannel(9);
    // The single entry overwrites output 0 alone, so output 1 keeps its dealt channel 1 and number
    // 2.
    settings.SetOutputCCSettings(shorter);
    EXPECT_EQ(log.Take(), "O");
    CAutomationSettings automation;
    automation.SetCount(2);
    // Fresh automation entries start enabled, so this replaces the disabled defaults; entry 1 is
    // read back as enabled below.
    settings.SetAutomationSettings(automation);
    EXPECT_EQ(log.Take(), "A");
    // Changing the skin fires none of the four events.
    settings.SetSkinFile("/somewhere/skin.xml");
    EXPECT_EQ(log.Take(), "");

    const CMIDICCSettings inputs = InputCopy();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(inputs.GetAt(i).GetNumber(), 60 + i);
        EXPECT_TRUE(inputs.GetAt(i).IsEnabled());
    }
    const CMIDICCSettings outputs = OutputCopy();
    EXPECT_EQ(outputs.GetAt(0).GetChannel(), 9);
    EXPECT_EQ(outputs.GetAt(1).GetChannel(), 1);
    EXPECT_EQ(outputs.GetAt(1).GetNumber(), 2);
    EXPECT_TRUE(AutomationCopy().GetAt(1).IsEnabled());
    EXPECT_EQ(SkinFile(), "/somewhere/skin.xml");

    // The getters notify nothing of their own; the lists they fill notify for themselves.
    CMIDICCSettings target;
    target.SetCount(3);
    CEventLog targetLog;
    targetLog.Watch(target.GetAt(2).GetChangedEvent(), 'T');
    settings.GetInputCCSettings(target);
    EXPECT_EQ(log.Take(), "");
    // Setting 2 takes the enabled flag and the number; its other fields already match.
    EXPECT_EQ(targetLog.Take(), "TT");

    char* defaultSkin = nullptr;
    // The default skin stays the one from the data paths, even though SetSkinFile has changed the
    // current skin.
    settings.GetDefaultSkinFile(&defaultSkin);
    EXPECT_EQ(TakeSettingsText(defaultSkin), dataFolder + "/Skins/default.xml");
}

// A listener of a setter's event runs while the setter holds that kind's lock: it can read the same
// kind on its own thread, another thread that reads that kind waits until it returns, and the other
// kinds stay free.
TEST_F(DefaultSettings, SettersNotifyUnderTheLockOfTheirKindOnly)
{
    Init(2, 2);
    using ThreadTestSupport::CLambdaCommand;
    using ThreadTestSupport::CSignal;

    CSignal outputRead;
    // The reader stores its thread id so the listener can wait for that thread to block. 0 means
    // the reader has not started, and -1 means its input read has not finished.
    std::atomic<pid_t> readerThread{0};
    std::atomic<int> numberSeenByReader{-1};
    std::thread reader;
    int numberSeenByListener = -1;
    CLambdaCommand listener(
        [&]
        {
            // This runs on the setter's own thread while the input lock is held. The read does not
            // block, and it already sees the new number 99.
            numberSeenByListener = InputCopy().GetAt(0).GetNumber();
            reader = std::thread(
                [&]
                {
                    readerThread = ThreadTestSupport::CurrentThreadId();
                    // Outputs are a different kind with their own lock, so this read completes
                    // while the setter still holds the input lock.
                    OutputCopy();
                    outputRead.Set();
                    numberSeenByReader = InputCopy().GetAt(0).GetNumber();
                });
            // The listener waits until the reader is past its output read, then until the reader's
            // thread sleeps, blocked on the input lock. The -1 shows its input read has not
            // finished.
            EXPECT_TRUE(outputRead.WaitFor());
            while (readerThread.load() == 0)
            {
                std::this_thread::yield();
            }
            EXPECT_TRUE(ThreadTestSupport::WaitUntilThreadSleeps(readerThread.load()));
            EXPECT_EQ(numberSeenByReader.load(), -1);
        });
    settings.GetInputCCSettingsChangedEvent().Connect(listener);

    CMIDICCSettings changed;
    changed.SetCount(2);
    changed.GetAt(0).SetNumber(99);
    settings.SetInputCCSettings(changed);
    // Once SetInputCCSettings has returned, the input lock is free, so the reader can finish and
    // the join below returns.
    settings.GetInputCCSettingsChangedEvent().Disconnect(listener);
    ASSERT_TRUE(reader.joinable());
    reader.join();
    EXPECT_EQ(numberSeenByListener, 99);
    // The reader's delayed input read sees the value the setter stored.
    EXPECT_EQ(numberSeenByReader.load(), 99);
}

TEST_F(DefaultSettings, SaveWritesTheGlobalSettingsFile)
{
    Init(2, 1);
    // Save writes to the path the fake paths give, inside the temporary HOME.
    EXPECT_TRUE(settings.Save());
    CXmlDataObject file("Root", CXmlDataObject::kElementNames);
    ASSERT_TRUE(file.LoadFromFile(path.c_str()));
    const std::string input0 =
        "<channel>0</channel><version>1</version><number>0</number><enabled>0</enabled>"
        "<curve>Linear</curve><min>0</min><max>1</max>";
    const std::string input1 =
        "<channel>0</channel><version>1</version><number>1</number><enabled>0</enabled>"
        "<curve>Linear</curve><min>-1</min><max>2</max>";
    const std::string output0 =
        "<channel>1</channel><version>1</version><number>1</number><enabled>0</enabled>"
        "<curve>Linear</curve><min>0</min><max>1</max>";
    // The file starts with version 2 and stores the skin relative to the data folder. Each list
    // gives its itemCount, and each item writes its channel before its version. Output 0 carries
    // its dealt channel 1 and number 1, and no refresh rate is written.
    EXPECT_EQ(BodyOf(file),
              "<GlobalSettings><version>2</version><skinFile>Skins/default.xml</skinFile>"
              "<inputCCSettings><itemCount>2</itemCount><item0>" +
                  input0 + "</item0><item1>" + input1 +
                  "</item1></inputCCSettings><outputCCSettings><itemCount>1</itemCount><item0>" + output0 +
                  "</item0></outputCCSettings><outputAutomationSettings><itemCount>1</itemCount>"
                  "<item0><version>1</version><enabled>0</enabled></item0>"
                  "</outputAutomationSettings></GlobalSettings>");
}

TEST_F(DefaultSettings, WhatIsSavedLoadsBackIntoAnotherProcessesSettings)
{
    Init(3, 2);
    CMIDICCSettings inputs = InputCopy();
    inputs.GetAt(1).SetEnabled(true);
    inputs.GetAt(1).SetChannel(4);
    inputs.GetAt(1).SetNumber(21);
    inputs.GetAt(1).SetCurve(kCurveSquareRoot);
    inputs.GetAt(1).SetMin(2.5f);
    // A minimum above the maximum is stored and read back as given.
    inputs.GetAt(1).SetMax(-7.25f);
    settings.SetInputCCSettings(inputs);
    CMIDICCSettings outputs = OutputCopy();
    outputs.GetAt(0).SetEnabled(true);
    settings.SetOutputCCSettings(outputs);
    CAutomationSettings automation = AutomationCopy();
    automation.GetAt(1).SetEnabled(true);
    settings.SetAutomationSettings(automation);
    // A skin inside the data folder is saved in relative form and rebuilt against the data folder
    // on load.
    settings.SetSkinFile((dataFolder + "/Skins/dark.xml").c_str());
    ASSERT_TRUE(settings.Save());

    CFakeDataPaths otherPaths(path);
    // A second settings object over the same file stands in for another process. InitDefaults
    // sizes it like the first before Load reads the file.
    CAudioPluginDefaultSettings other(otherPaths);
    other.InitDefaults(*inputInfos, *outputInfos);
    CEventLog log;
    log.Watch(other.GetInputCCSettingsChangedEvent(), 'I');
    log.Watch(other.GetOutputCCSettingsChangedEvent(), 'O');
    log.Watch(other.GetAutomationSettingsChangedEvent(), 'A');
    log.Watch(other.GetChangedEvent(), 'X');
    EXPECT_TRUE(other.Load());
    // Load fires none of the events, even though every list and the skin change.
    EXPECT_EQ(log.Take(), "");

    CMIDICCSettings loaded;
    loaded.SetCount(3);
    other.GetInputCCSettings(loaded);
    EXPECT_TRUE(loaded.GetAt(1).IsEnabled());
    EXPECT_EQ(loaded.GetAt(1).GetChannel(), 4);
    EXPECT_EQ(loaded.GetAt(1).GetNumber(), 21);
    EXPECT_EQ(loaded.GetAt(1).GetCurve(), kCurveSquareRoot);
    EXPECT_EQ(loaded.GetAt(1).GetMin(), 2.5f);
    EXPECT_EQ(loaded.GetAt(1).GetMax(), -7.25f);
    EXPECT_FALSE(loaded.GetAt(2).IsEnabled());
    CMIDICCSettings loadedOutputs;
    loadedOutputs.SetCount(2);
    other.GetOutputCCSettings(loadedOutputs);
    EXPECT_TRUE(loadedOutputs.GetAt(0).IsEnabled());
    CAutomationSettings loadedAutomation;
    loadedAutomation.SetCount(2);
    other.GetAutomationSettings(loadedAutomation);
    EXPECT_FALSE(loadedAutomation.GetAt(0).IsEnabled());
    EXPECT_TRUE(loadedAutomation.GetAt(1).IsEnabled());
    char* skin = nullptr;
    other.GetSkinFile(&skin);
    EXPECT_EQ(TakeSettingsText(skin), dataFolder + "/Skins/dark.xml");
}

TEST_F(DefaultSettings, SkinFileIsStoredRelativeOnlyWhenInsideTheDataFolder)
{
    // An upper-case copy of the data folder checks that the prefix match ignores case.
    std::string upper = dataFolder;
    for (char& c : upper)
    {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    struct Case
    {
        std::string skin;
        std::string stored;
    };
    // Doubled slashes and backslashes become single forward slashes in the stored form. A folder
    // whose name merely starts with the data folder's name, as in dataFolder + "2", is not inside
    // it, so its path stays absolute.
    const Case cases[] = {
        {dataFolder + "/Skins/default.xml", "Skins/default.xml"},
        {dataFolder + "//Skins\\other.xml", "Skins/other.xml"},
        {upper + "/Skins/default.xml", "Skins/default.xml"},
        {"/elsewhere/skin.xml", "/elsewhere/skin.xml"},
        {dataFolder + "2/skin.xml", dataFolder + "2/skin.xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skin);
        settings.SetSkinFile(c.skin.c_str());
        CXmlDataObject xml("GlobalSettings", CXmlDataObject::kElementNames);
        EXPECT_TRUE(settings.Serialize(xml));
        char* stored = nullptr;
        ASSERT_TRUE(xml.ReadString("skinFile", stored));
        EXPECT_EQ(TakeSettingsText(stored), c.stored);
    }
}

TEST_F(DefaultSettings, StoredSkinFileIsReadAgainstTheDataFolderUnlessAbsolute)
{
    const struct
    {
        const char* stored;
        std::string skin;
    } cases[] = {
        {"Skins/dark.xml", dataFolder + "/Skins/dark.xml"},
        {"/abs/skin.xml", "/abs/skin.xml"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // A relative stored path is joined to the data folder; an absolute one is used as it
        // stands.
        const auto xml = PluginTests::ParseXml(std::string("<GlobalSettings><skinFile>") + c.stored +
                                               "</skinFile></GlobalSettings>");
        ASSERT_NE(xml, nullptr);
        // The read fails because the file holds only the skin, yet the skin is still taken.
        EXPECT_FALSE(settings.DeSerialize(*xml));
        EXPECT_EQ(SkinFile(), c.skin);
    }
}

// Each file is read over automation settings that were enabled before.
TEST_F(DefaultSettings, VersionDecidesWhetherAutomationSettingsAreRead)
{
    // The input item lacks most fields and the output list has no items, so every case reads as a
    // failure; only the automation flag differs between cases.
    const std::string lists = "<inputCCSettings><item0><enabled>1</enabled></item0></inputCCSettings>"
                              "<outputCCSettings/><outputAutomationSettings><item0><version>1</version>"
                              "<enabled>1</enabled></item0></outputAutomationSettings>";
    struct Case
    {
        const char* name;
        std::string file;
        bool automationEnabled;
        bool result;
    };
    // Before each case the single automation entry is set enabled. A version 2 file reads the
    // stored 1, so the entry stays enabled. Version 1, or no version, leaves the entry disabled
    // even though the file stores 1. A version 2 file without the automation list leaves the
    // earlier enabled flag in place.
    const Case cases[] = {
        {"version 2",
         "<GlobalSettings><version>2</version><skinFile>a.xml</skinFile>" + lists + "</GlobalSettings>", true,
         false},
        {"version 1",
         "<GlobalSettings><version>1</version><skinFile>a.xml</skinFile>" + lists + "</GlobalSettings>",
         false, false},
        {"no version", "<GlobalSettings><skinFile>a.xml</skinFile>" + lists + "</GlobalSettings>", false,
         false},
        {"version 2 without automation",
         "<GlobalSettings><version>2</version><skinFile>a.xml</skinFile><inputCCSettings/><outputCCSettings/>"
         "</GlobalSettings>",
         true, false},
    };
    Init(1, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CAutomationSettings enabled;
        enabled.SetCount(1);
        settings.SetAutomationSettings(enabled);
        const auto xml = PluginTests::ParseXml(c.file);
        ASSERT_NE(xml, nullptr);
        EXPECT_EQ(settings.DeSerialize(*xml), c.result);
        EXPECT_EQ(AutomationCopy().GetAt(0).IsEnabled(), c.automationEnabled);
    }

    // Loading starts from the defaults, so such a file leaves automation disabled.
    WriteFile(path, cases[3].file);
    // Load reports success for this text, although DeSerialize of the same text reports failure.
    EXPECT_TRUE(settings.Load());
    EXPECT_FALSE(AutomationCopy().GetAt(0).IsEnabled());
}

TEST_F(DefaultSettings, CompleteFileReadsAsSuccess)
{
    Init(1, 1);
    const auto xml = PluginTests::ParseXml(
        "<GlobalSettings><version>2</version><skinFile>a.xml</skinFile>"
        "<inputCCSettings><item0><version>1</version><channel>2</channel><number>3</number><enabled>1</"
        "enabled>"
        "<curve>Exp</curve><min>0</min><max>1</max></item0></inputCCSettings>"
        "<outputCCSettings><item0><version>1</version><channel>2</channel><number>3</number><enabled>1</"
        "enabled>"
        "<curve>Exp</curve><min>0</min><max>1</max></item0></outputCCSettings>"
        "<outputAutomationSettings><item0><version>1</version><enabled>1</enabled></item0>"
        "</outputAutomationSettings></GlobalSettings>");
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(settings.DeSerialize(*xml));
    // Surplus items are ignored, missing ones fail the read and keep their values.
    const auto longer = PluginTests::ParseXml(
        "<GlobalSettings><version>2</version><skinFile>a.xml</skinFile><inputCCSettings/>"
        "<outputCCSettings/><outputAutomationSettings/></GlobalSettings>");
    EXPECT_FALSE(settings.DeSerialize(*longer));
    // The empty lists hold fewer items than the settings, so the read fails, and input 0 keeps
    // channel 2 from the complete file.
    EXPECT_EQ(InputCopy().GetAt(0).GetChannel(), 2);
}

TEST_F(DefaultSettings, OutputRefreshRateIsReadFromTheFileButNeverWritten)
{
    Init(1, 0);
    // Setting the default rate changes only the value Load falls back to; the current rate stays
    // 20 until a load.
    settings.SetDefaultOutputRefreshRate(30.0);
    EXPECT_EQ(settings.GetDefaultOutputRefreshRate(), 30.0);
    EXPECT_EQ(settings.GetOutputRefreshRate(), 20.0);

    struct Case
    {
        const char* stored;
        double rate;
    };
    // Only a positive, finite rate gives a period of samples.
    const Case cases[] = {
        {"<outputRefreshRate>10</outputRefreshRate>", 10.0},
        {"", 30.0},
        {"<outputRefreshRate>0</outputRefreshRate>", 30.0},
        {"<outputRefreshRate>-5</outputRefreshRate>", 30.0},
        {"<outputRefreshRate>nan</outputRefreshRate>", 30.0},
        {"<outputRefreshRate>inf</outputRefreshRate>", 30.0},
        {"<outputRefreshRate>fast</outputRefreshRate>", 30.0},
    };
    // Each Load starts from the default of 30 and takes the stored rate only when it parses as a
    // finite number above zero. So 10 is taken, while a missing value, 0, -5, nan, inf and text
    // all give 30.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        WriteFile(path, std::string("<GlobalSettings><version>2</version>") + c.stored + "</GlobalSettings>");
        EXPECT_TRUE(settings.Load());
        EXPECT_EQ(settings.GetOutputRefreshRate(), c.rate);
    }

    WriteFile(path, "<GlobalSettings><outputRefreshRate>10</outputRefreshRate></GlobalSettings>");
    ASSERT_TRUE(settings.Load());
    ASSERT_TRUE(settings.Save());
    // Save leaves the rate out of the file, but the loaded 10 stays in force in memory.
    EXPECT_EQ(ReadFile(path).find("outputRefreshRate"), std::string::npos);
    EXPECT_EQ(settings.GetOutputRefreshRate(), 10.0);
}

// A bad file leaves the defaults in force, whatever the settings held before, and stays as it is on
// disk: only a save, when the user changes a setting, replaces it.
TEST_F(DefaultSettings, BadFileKeepsTheDefaultsAndIsNotOverwritten)
{
    // Builds the long texts for the deep-nesting case and the oversized-count case.
    const auto repeat = [](const std::string& part, int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
        {
            text += part;
        }
        return text;
    };
    struct Case
    {
        const char* name;
        std::string content;
        bool loads;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"truncated", "<GlobalSettings><version>2</version><inputCCSettings><item0><enab", false},
        {"malformed", "<GlobalSettings><version>2</GlobalSettings></version>", false},
        {"not XML", "\x01\x02\xff\xfe binary", false},
        {"only a declaration", "<?xml version=\"1.0\"?>", false},
        {"a declaration inside a value",
         "<GlobalSettings><version>2</version><skinFile>/a<?xml x?>b.xml</skinFile></GlobalSettings>", false},
        {"values that are not numbers",
         "<GlobalSettings><version>two</version><inputCCSettings><item0><channel>x</channel>"
         "<enabled>maybe</enabled><number>e5</number><min>-</min></item0></inputCCSettings>"
         "<outputAutomationSettings><item0><enabled>yes</enabled></item0></outputAutomationSettings>"
         "</GlobalSettings>",
         true},
        {"another root with nothing known", "<Preset><progName>x</progName></Preset>", true},
        {"ending inside a UTF-8 sequence",
         "<?xml version=\"1.0\" encoding=\"utf-8\" ?><GlobalSettings><version>2</version><skinFile>\xF3",
         false},
        {"nested too deep behind an unknown <? node", "<?x>" + repeat("<a>", 40000), false},
        // The lists keep their own length, whatever count the file gives.
        {"a count far above its items",
         "<GlobalSettings><version>2</version><inputCCSettings><itemCount>1048576</itemCount>" +
             repeat("<a></a>", 5000) + "</inputCCSettings></GlobalSettings>",
         true},
    };
    Init(2, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Before each case the inputs, automation and skin are moved away from their defaults. The
        // checks after Load then show that Load put the defaults back, whether it succeeded or
        // not.
        CMIDICCSettings changed = InputCopy();
        changed.GetAt(0).SetEnabled(true);
        changed.GetAt(0).SetChannel(5);
        changed.GetAt(1).SetMax(100.0f);
        settings.SetInputCCSettings(changed);
        CAutomationSettings automation;
        automation.SetCount(1);
        settings.SetAutomationSettings(automation);
        settings.SetSkinFile("/changed.xml");
        WriteFile(path, c.content);

        // Here Load reports success only for the three texts that parse as XML. Even those end on
        // the defaults, since they hold no usable value.
        EXPECT_EQ(settings.Load(), c.loads);

        const CMIDICCSettings inputs = InputCopy();
        ExpectDefault(inputs.GetAt(0), inputInfos->GetAt(0), {0, 0});
        ExpectDefault(inputs.GetAt(1), inputInfos->GetAt(1), {0, 1});
        EXPECT_FALSE(AutomationCopy().GetAt(0).IsEnabled());
        EXPECT_EQ(SkinFile(), dataFolder + "/Skins/default.xml");
        // The file on disk is left byte for byte as the test wrote it.
        EXPECT_EQ(ReadFile(path), c.content);
    }

    fs::remove(path);
    // A missing file also fails to load, and Load does not create it.
    EXPECT_FALSE(settings.Load());
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(DefaultSettings, UnwritableSettingsFolderMakesSaveFailAndChangesNothingElse)
{
    // A plain file where the settings folder should be: no file can be written inside it, not even
    // by a process that may write anywhere.
    const std::string blocked = home.Join("blocked");
    WriteFile(blocked, "a file");
    // The settings path lies inside a plain file, so the file cannot be created.
    CFakeDataPaths blockedPaths(blocked + "/global.pref");
    CAudioPluginDefaultSettings blockedSettings(blockedPaths);
    const auto infos = MakeInfos(2);
    blockedSettings.InitDefaults(*infos, *MakeInfos(0));
    blockedSettings.SetSkinFile("/kept.xml");

    EXPECT_FALSE(blockedSettings.Save());
    EXPECT_EQ(ReadFile(blocked), "a file");
    char* skin = nullptr;
    blockedSettings.GetSkinFile(&skin);
    EXPECT_EQ(TakeSettingsText(skin), "/kept.xml");
    // The home holds only Library, made by CTestHome, and the blocked file, so the failed save
    // left nothing behind. The fixture's own settings file is never saved in this test.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.GetPath()), fs::directory_iterator()), 2);
}

TEST_F(DefaultSettings, WithoutASettingsPathNothingIsLoadedOrSaved)
{
    // An empty settings path is the form the real paths take when there is no HOME.
    CFakeDataPaths noPaths("");
    CAudioPluginDefaultSettings noSettings(noPaths);
    const auto infos = MakeInfos(1);
    noSettings.InitDefaults(*infos, *MakeInfos(0));
    noSettings.SetSkinFile("/kept.xml");
    EXPECT_FALSE(noSettings.Load());
    EXPECT_FALSE(noSettings.Save());
    char* skin = nullptr;
    noSettings.GetSkinFile(&skin);
    EXPECT_EQ(TakeSettingsText(skin), "/kept.xml");
    // Nothing is written relative to the current folder either.
    EXPECT_FALSE(fs::exists("global.pref"));
}

// The process-wide settings over the real data paths, with HOME in a temporary folder.
TEST(StaticSettings, FirstInitialisationSizesAndLoadsLaterOnesChangeNothing)
{
    CTestHome home;
    ASSERT_TRUE(home.IsReady());
    // The settings folder is named after the executable's stem, as the real data paths derive it,
    // and is filled before the config is built.
    const std::string settingsFolder =
        home.GetPreferences() + "/Tolvane/" + fs::read_symlink("/proc/self/exe").stem().string();
    fs::create_directories(settingsFolder);
    WriteFile(
        settingsFolder + "/global.pref",
        "<GlobalSettings><version>2</version><skinFile>Skins/dark.xml</skinFile><inputCCSettings><item1>"
        "<version>1</version><channel>3</channel><number>9</number><enabled>1</enabled><curve>Exp</curve>"
        "<min>0</min><max>1</max></item1></inputCCSettings><outputCCSettings/>"
        "<outputAutomationSettings/><outputRefreshRate>10</outputRefreshRate></GlobalSettings>");

    // The config is built over the real data paths, so its global settings path follows the
    // temporary HOME.
    TAudioPluginConfig<CAudioPluginDllFilePaths> config;
    EXPECT_STREQ(config.GetDataPaths().GetGlobalSettingsPath(), (settingsFolder + "/global.pref").c_str());
    const auto inputs = MakeInfos(3);
    const auto outputs = MakeInfos(0);
    // The first Initialise sizes the lists to 3 inputs and loads the file. Item 1 gets channel 3
    // and is enabled, item 2 keeps its dealt number 2, and the rate becomes 10.
    config.Initialise(*inputs, *outputs);
    CAudioPluginDefaultSettings& settings = config.GetDefaultSettings();
    EXPECT_EQ(settings.GetOutputRefreshRate(), 10.0);
    CMIDICCSettings loaded;
    loaded.SetCount(3);
    settings.GetInputCCSettings(loaded);
    EXPECT_EQ(loaded.GetAt(1).GetChannel(), 3);
    EXPECT_TRUE(loaded.GetAt(1).IsEnabled());
    EXPECT_EQ(loaded.GetAt(2).GetNumber(), 2);

    const auto moreInputs = MakeInfos(9);
    settings.SetDefaultOutputRefreshRate(40.0);
    // A second Initialise, with 9 inputs and a new default rate, changes nothing. The list is
    // still 3 long, so entry 5 of the 9-long target keeps its 77, and the loaded rate stays 10.
    config.Initialise(*moreInputs, *outputs);
    CMIDICCSettings again;
    again.SetCount(9);
    again.GetAt(5).SetNumber(77);
    settings.GetInputCCSettings(again);
    EXPECT_EQ(again.GetAt(1).GetChannel(), 3);
    EXPECT_EQ(again.GetAt(5).GetNumber(), 77);
    EXPECT_EQ(settings.GetOutputRefreshRate(), 10.0);
}

} // namespace
