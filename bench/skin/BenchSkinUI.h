// The parts a skin benchmark builds a skin with: a log, a parser, the skin data, a window and the factory.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/log/CMemMessageLog.h"
#include "gui/CCustomWidget.h"
#include "gui/CResourcesManager.h"
#include "skin/document/CSkinParser.h"
#include "skin/ui/CGUISkinData.h"
#include "skin/ui/CSkinUIFactory.h"
#include "skin/ui/ISkinWindow.h"
#include "support/CTempFolder.h"

#include <memory>

namespace SkinBench
{

// A window that takes what SKIN sets and keeps only the background.
class CBenchSkinWindow : public Zindel::GUI::CCustomWidget, public virtual Zindel::SkinEngine::ISkinWindow
{
public:
    explicit CBenchSkinWindow(Zindel::SkinEngine::ISkinUI& skinUI) : m_skinUI(skinUI) {}
    void SetAuthor(const char*) override {}
    void SetComment(const char*) override {}
    void SetName(const char*) override {}
    void SetLanguageVersion(const char*) override {}
    void SetEngineVersion(const char*) override {}
    void ShowInfo(bool) override {}
    void ShowWarnings(bool) override {}
    Zindel::SkinEngine::ISkinUI& GetSkinUI() override { return m_skinUI; }
    void SetRefreshPriority(int) override {}
    bool IsLoaded() const override { return false; }
    Zindel::Core::IEventProvider& GetLoadedChangedEvent() override { return m_loadedChanged; }
    void SetBackground(Zindel::Graphics::I2DGraphics* graphics) override { m_background.reset(graphics); }
    void SetOpacity(float) override {}
    float GetOpacity() const override { return 1.0f; }

private:
    Zindel::SkinEngine::ISkinUI& m_skinUI;
    Zindel::Core::CEventProvider m_loadedChanged;
    std::unique_ptr<Zindel::Graphics::I2DGraphics> m_background;
};

// A folder for the skin's files and the factory over the skin data and the window, all logging to one log.
class CBenchSkinUI
{
public:
    CBenchSkinUI()
        : parser(&log), data(nullptr, nullptr, &log), window(data),
          factory(&log, parser, window, Zindel::GUI::CResourcesManager::GetInstance())
    {
    }

    CTempFolder folder;
    Zindel::CoreUtilities::CMemMessageLog log;
    Zindel::SkinEngine::CSkinParser parser;
    Zindel::SkinEngine::CGUISkinData data;
    CBenchSkinWindow window;
    Zindel::SkinEngine::CSkinUIFactory factory;
};

} // namespace SkinBench
