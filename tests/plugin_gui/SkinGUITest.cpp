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

// The GUI keeps a copy of the connections it is given. Clearing the model in the caller's record
// afterwards still leaves the GUI pointing at the model, and only SetConnections(nullptr) empties
// the GUI's copy.
TEST(SkinGUIObject, KeepsItsOwnCopyOfTheConnectionsUntilDisconnected)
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

TEST(SkinGUIObject, AFreshObjectWritesTheGlobalSkinChoiceAndAnEmptySectionRestoresItsDefaults)
{
    CAudioPluginSkinGUI gui;
    CXmlDataObject xml("Preset", CXmlDataObject::kElementNames);
    // A fresh object writes useDefault as 1 and no skinFile element at all, so its section holds
    // only the global-skin flag, the version and the state.
    EXPECT_TRUE(xml.WriteObject("GUI", gui));
    char* text = nullptr;
    ASSERT_TRUE(xml.SaveToText(text));
    const std::unique_ptr<char[]> owned(text);
    const std::string written(text);
    EXPECT_NE(written.find("<GUI><useDefault>1</useDefault><version>2</version><state>"), std::string::npos)
        << written;
    EXPECT_EQ(written.find("skinFile"), std::string::npos) << written;

    // A section written before the GUI had a skin is empty: it restores the defaults.
    const std::string older = "<Preset><GUI /></Preset>";
    // An empty GUI element must read back as the global skin with an empty path.
    ASSERT_TRUE(xml.LoadFromText(older.c_str(), static_cast<int>(older.size())));
    EXPECT_TRUE(xml.ReadObject("GUI", gui));
    EXPECT_TRUE(gui.IsUsingGlobalSkin());
    EXPECT_STREQ(gui.GetSkinPath(), "");
    // Restoring from an empty in-memory data object must succeed too.
    EXPECT_TRUE(gui.DeSerialize(Zindel::Serialization::CMemDataObject()));
}

} // namespace
