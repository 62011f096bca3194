// Skins and presets a user may download, opened by the editor as a host opens it: each refused skin says
// why in the alert the user sees, and the editor still opens on the next skin of its fallbacks.
#include "SkinGUIFixture.h"

#include "skin/model/TypedObjects.h"

#include <fstream>

namespace
{

using namespace ZindelTesting;
using SkinBadInput = CSkinGUITest;

const char* const kSkinError = "Could not load skin. Please choose a valid skin file.";

// A PNG whose header declares 32767 x 32767 pixels (4 GiB of pixels) over the data of 2 x 2 pixels.
const unsigned char kHugePng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x7f, 0xff, 0x00, 0x00, 0x7f, 0xff, 0x08, 0x06, 0x00, 0x00, 0x00, 0x49,
    0xf2, 0x06, 0x3d, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x47, 0xca, 0x07, 0xf9, 0x67, 0x59,
    0x6e, 0xb7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// A PNG whose header declares 64 x 64 pixels over the data of 2 x 2 pixels.
const unsigned char kShortPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x08, 0x06, 0x00, 0x00, 0x00, 0xaa,
    0x69, 0x71, 0xde, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x47, 0xca, 0x07, 0xf9, 0x67, 0x59,
    0x6e, 0xb7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

template <size_t N>
void WriteBytes(const std::string& path, const unsigned char (&bytes)[N])
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), N);
}

TEST_F(SkinBadInput, EachRefusedSkinNamesItsFirstErrorAndTheEditorFallsBack)
{
    struct CCase
    {
        const char* name;
        // The skin's content after the parameter "gain" of every test skin, all on line 1.
        const char* body;
        // The first error the user's alert names; null when the skin loads.
        const char* firstError;
        // The file of the one warning a loaded skin shows; null for none.
        const char* unreadImage = nullptr;
    } const cases[] = {
        {"an empty model element", "<MODEL/>", nullptr},
        {"a model element while the skin uses alive",
         R"(<MODEL><EXPOSED_OBJECTS object_ids="alive"/></MODEL>)", nullptr},
        {"a formula parameter that does not compile",
         R"(<MODEL><FORMULA_PARAM id="f" formula="2 *"/></MODEL>)",
         "FORMULA_PARAM, line 1: Cannot create param, invalid formula."},
        {"a formula curve that does not compile", R"(<MODEL><FORMULA_CURVE id="f" formula="x ("/></MODEL>)",
         "FORMULA_CURVE, line 1: Cannot create curve, invalid formula."},
        {"a formula surface that does not compile",
         R"(<MODEL><FORMULA_SURFACE id="f" formula="x y"/></MODEL>)",
         "FORMULA_SURFACE, line 1: Cannot create surface, invalid formula."},
        {"a formula parameter without a formula", R"(<MODEL><FORMULA_PARAM id="f"/></MODEL>)",
         "FORMULA_PARAM, line 1: Cannot create param, invalid formula."},
        {"a template that plays itself", R"(<TEMPLATE id="T"><T/></TEMPLATE><T/>)",
         "Recursion detected: 'T has been recursively instantiated more than 256 times."},
        // The graphics library refuses the byte count before allocating; the image stays empty.
        {"an image declaring 32767 x 32767 pixels", R"(<IMAGE image="huge.png"/>)", nullptr, "huge.png"},
        {"an image whose data is shorter than its size", R"(<IMAGE image="short.png"/>)", nullptr,
         "short.png"},
        {"an image that does not exist", R"(<IMAGE image="gone.png"/>)", nullptr, "gone.png"},
    };
    WriteBytes(folder.Join("huge.png"), kHugePng);
    WriteBytes(folder.Join("short.png"), kShortPng);
    const std::string fallback = WriteSkin("default.xml", 50, 30);
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZindelAppKitResetAlerts();
        ZindelAppKitResetPanels();
        const std::string skin = WriteSkin("downloaded.xml", 70, 40, c.body);
        SetGlobalSkin(skin);
        gui = std::make_unique<Zindel::Audio::Plugin::CAudioPluginSkinGUI>();
        gui->SetConnections(&record());
        ASSERT_TRUE(Open());
        Zindel::SkinEngine::CGUISkinWindow& window = gui->GetSkinWindow();
        ASSERT_TRUE(window.IsLoaded());
        if (c.firstError == nullptr)
        {
            EXPECT_EQ(window.GetSkinFile(), skin);
            if (c.unreadImage == nullptr)
            {
                EXPECT_TRUE(Alerts().empty());
                continue;
            }
            const std::vector<CShown> alerts = Alerts();
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].title, "Skin Parsing Warning");
            EXPECT_NE(alerts[0].text.find("Line 1, 'IMAGE': could not read the image '" +
                                          folder.Join(c.unreadImage) + "'. The element is drawn without it."),
                      std::string::npos)
                << alerts[0].text;
            continue;
        }
        // One parse report, then the editor's own alert naming the same first error; the file dialog
        // was cancelled and the factory default opened.
        const std::vector<CShown> alerts = Alerts();
        ASSERT_EQ(alerts.size(), 2u);
        EXPECT_EQ(alerts[0].title, "Skin Parsing Error");
        EXPECT_NE(alerts[0].text.find(c.firstError), std::string::npos) << alerts[0].text;
        EXPECT_EQ(alerts[1], (CShown{"Error", std::string(kSkinError) + "\n\nFirst error: " + c.firstError}));
        EXPECT_EQ(window.GetSkinFile(), fallback);
        EXPECT_NE(Zindel::SkinEngine::GetTypedObject<Zindel::SkinEngine::TParam>(
                      window.GetSkinData().GetSkinModel().GetObjectsDictionary(), "gain", false),
                  nullptr);
    }
}

TEST_F(SkinBadInput, APresetNamingAMissingSkinFallsBackToTheGlobalSkin)
{
    const std::string global = WriteSkin("global.xml", 50, 30);
    SetGlobalSkin(global);
    Zindel::Serialization::CXmlDataObject preset("GUI", 0);
    preset.WriteBool("useDefault", false);
    const std::string missing = folder.Join("gone.xml");
    preset.WriteString("skinFile", missing.c_str());
    gui->DeSerialize(preset);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(gui->GetSkinWindow().IsLoaded());
    EXPECT_EQ(gui->GetSkinWindow().GetSkinFile(), global);
    std::vector<CShown> alerts;
    for (const CShown& alert : Alerts())
    {
        if (alert.title != "Skin Parsing Error")
        {
            alerts.push_back(alert);
        }
    }
    EXPECT_EQ(alerts, (std::vector<CShown>{{"Error", std::string(kSkinError) + "\n\nFirst error: " + missing +
                                                         ": file does not exist"},
                                           {"Information", "Loading global skin."}}));
}

} // namespace
