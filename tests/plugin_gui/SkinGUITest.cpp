// Tests of the GUI object as it stands before it has a skin: its connections and its empty state.
#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CXmlDataObject.h"
#include "plugin/model/CAudioPluginModelBase.h"
#include "plugin_gui/CAudioPluginSkinGUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using Zindel::Audio::Plugin::CAudioPluginModelBase;
using Zindel::Audio::Plugin::CAudioPluginSkinGUI;
using Zindel::Audio::Plugin::CGUIConnections;
using Zindel::Serialization::CXmlDataObject;

TEST(SkinGUI, KeepsItsOwnCopyOfTheConnectionsUntilDisconnected)
{
    CAudioPluginModelBase model;
    CGUIConnections record;
    record.SetPluginModel(&model);
    CAudioPluginSkinGUI gui;
    EXPECT_EQ(gui.GetConnections().GetPluginModel(), nullptr);

    gui.SetConnections(&record);
    record.SetPluginModel(nullptr);
    EXPECT_EQ(gui.GetConnections().GetPluginModel(), &model);

    gui.SetConnections(nullptr);
    EXPECT_EQ(gui.GetConnections().GetPluginModel(), nullptr);
}

TEST(SkinGUI, WritesAnEmptySectionAndReadsAnyOne)
{
    CAudioPluginSkinGUI gui;
    CXmlDataObject xml("Preset", CXmlDataObject::kElementNames);
    EXPECT_TRUE(xml.WriteObject("GUI", gui));
    char* text = nullptr;
    ASSERT_TRUE(xml.SaveToText(text));
    const std::unique_ptr<char[]> owned(text);
    EXPECT_NE(std::string(text).find("<GUI />"), std::string::npos) << text;

    const std::string other =
        "<Preset><GUI><useDefault>0</useDefault><skinFile>x.xml</skinFile></GUI></Preset>";
    ASSERT_TRUE(xml.LoadFromText(other.c_str(), static_cast<int>(other.size())));
    EXPECT_TRUE(xml.ReadObject("GUI", gui));
    EXPECT_TRUE(gui.DeSerialize(Zindel::Serialization::CMemDataObject()));
}

} // namespace
