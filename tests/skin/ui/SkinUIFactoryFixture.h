// A UI factory over a stand-in skin window that records what SKIN sets on it, with skins written to a
// temporary folder.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/graphics/I2DGraphics.h"
#include "core/log/CMemMessageLog.h"
#include "datamodel/objects/IConstParamInfo.h"
#include "gui/CCustomWidget.h"
#include "skin/document/CSkinParser.h"
#include "skin/model/CSkinModel.h"
#include "skin/ui/CGUISkinData.h"
#include "skin/ui/CSkinUIFactory.h"
#include "skin/ui/ISkinWindow.h"
#include "support/CTempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZindelTesting
{

using CTypedMessages = std::vector<std::pair<int, std::string>>;

// Marks every name as referenced in the model's exposure, so that the objects of those names are published.
void ReferenceAll(Zindel::SkinEngine::CSkinModel& model, std::initializer_list<const char*> names);

// The text the description makes of the value; "<null>" when it makes none.
std::string TextOf(const Zindel::DataModel::Objects::IConstParamInfo& info, float value);

// Keeps what it is told; a never-set optional means the setter was never called.
class CRecordingSkinWindow : public Zindel::GUI::CCustomWidget, public virtual Zindel::SkinEngine::ISkinWindow
{
public:
    explicit CRecordingSkinWindow(Zindel::SkinEngine::ISkinUI& skinUI) : m_skinUI(skinUI) {}

    void SetAuthor(const char* text) override { author = Copy(text); }
    void SetComment(const char* text) override { comment = Copy(text); }
    void SetName(const char* text) override { name = Copy(text); }
    void SetLanguageVersion(const char* text) override { languageVersion = Copy(text); }
    void SetEngineVersion(const char* text) override { engineVersion = Copy(text); }
    void ShowInfo(bool show) override { showInfo = show; }
    void ShowWarnings(bool show) override { showWarnings = show; }
    Zindel::SkinEngine::ISkinUI& GetSkinUI() override { return m_skinUI; }
    void SetRefreshPriority(int value) override { priority = value; }
    bool IsLoaded() const override { return false; }
    Zindel::Core::IEventProvider& GetLoadedChangedEvent() override { return m_loadedChanged; }
    void SetBackground(Zindel::Graphics::I2DGraphics* graphics) override { background.reset(graphics); }
    void SetOpacity(float value) override { opacity = value; }
    float GetOpacity() const override { return opacity.value_or(1.0f); }

    std::optional<std::string> author, comment, name, languageVersion, engineVersion;
    std::optional<bool> showInfo, showWarnings;
    std::optional<int> priority;
    std::optional<float> opacity;
    std::unique_ptr<Zindel::Graphics::I2DGraphics> background;

private:
    // Null is kept apart from "" as the text "<none>".
    static std::string Copy(const char* text) { return text != nullptr ? text : "<none>"; }

    Zindel::SkinEngine::ISkinUI& m_skinUI;
    Zindel::Core::CEventProvider m_loadedChanged;
};

class CSkinUIFactoryTest : public ::testing::Test
{
protected:
    CSkinUIFactoryTest();
    ~CSkinUIFactoryTest() override;

    // Writes the text as the file (below the temporary folder) and returns its path.
    std::string Write(const std::string& content, const std::string& name = "skin.xml") const;
    bool PreParse(const std::string& content) { return factory.PreParse(Write(content).c_str()); }
    bool Parse(const std::string& content) { return factory.Parse(Write(content).c_str()); }
    // The messages as (type, text), with or without the information lines.
    CTypedMessages Messages(bool withInformation = true) const;
    int Count(const std::string& text) const;
    bool IsReferenced(const char* id);
    Zindel::SkinEngine::CSkinUIElementsHandler& Handler() { return factory.GetHandler(); }
    Zindel::SkinEngine::CSkinModel& Model() { return data.GetSkinModel(); }
    void Reference(std::initializer_list<const char*> names) { ReferenceAll(Model(), names); }

    CTempFolder folder;
    Zindel::CoreUtilities::CMemMessageLog log;
    Zindel::SkinEngine::CSkinParser parser;
    Zindel::SkinEngine::CGUISkinData data;
    CRecordingSkinWindow window;
    Zindel::SkinEngine::CSkinUIFactory factory;
};

} // namespace ZindelTesting
