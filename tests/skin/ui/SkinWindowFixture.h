// A skin window inside a harness window, over skin files written to a temporary folder.
#pragma once

#include "support/CTempFolder.h"
#include "support/Listener.h"
#include "support/LiveObjects.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include "gui/CCustomWidget.h"
#include "gui/CResourcesManager.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "skin/model/TypedObjects.h"
#include "skin/ui/CGUISkinWindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace ZindelTesting
{

// Counts the notifications of an event while it lives.
struct CEventCount
{
    explicit CEventCount(Zindel::Core::IEventProvider& provider) : event(provider)
    {
        event.Connect(listener);
    }
    CEventCount(const CEventCount&) = delete;
    CEventCount& operator=(const CEventCount&) = delete;
    ~CEventCount() { event.Disconnect(listener); }

    int count = 0;
    CListener listener{[this] { ++count; }};
    Zindel::Core::IEventProvider& event;
};

class CSkinWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZindelAppKitResetAlerts();
        // Whatever an earlier test left to the run loop or in the shared cache, which the window empties,
        // goes before the count is taken.
        RunUntilIdle();
        Zindel::GUI::CResourcesManager::GetInstance().ReleaseResources(false);
        m_liveObjects = LiveObjectsBaseline();
        harness = std::make_unique<CWindowHarness>(NSSize{200, 150});
        root.SetSize(Zindel::Core::C2DSize(200, 150));
        ASSERT_TRUE(root.CreateNativeViewInView(harness->ContentView()));
        window = std::make_unique<Zindel::SkinEngine::CGUISkinWindow>();
    }
    void TearDown() override
    {
        window.reset();
        root.DestroySystemObject();
        harness.reset();
        RunUntilIdle();
        ZindelAppKitResetAlerts();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects);
    }

    // Writes the file and answers its path.
    std::string Write(const std::string& name, const std::string& content)
    {
        const std::string path = folder.Join(name);
        std::ofstream(path) << content;
        return path;
    }
    std::string WriteSkin(const std::string& body, const std::string& attributes = "")
    {
        return Write("skin" + std::to_string(++m_skins) + ".xml",
                     "<SKIN " + attributes + ">" + body + "</SKIN>");
    }
    // Both passes, as the plug-in runs them.
    bool Open(const std::string& path)
    {
        window->PreParseSkin(path.c_str());
        return window->Create(root, path.c_str(), true);
    }
    Zindel::SkinEngine::CSkinModel& Model() { return window->GetSkinData().GetSkinModel(); }
    Zindel::SkinEngine::TParam* Param(const char* id)
    {
        return Zindel::SkinEngine::GetTypedObject<Zindel::SkinEngine::TParam>(Model().GetObjectsDictionary(),
                                                                              id, false);
    }

    CTempFolder folder;
    std::unique_ptr<CWindowHarness> harness;
    Zindel::GUI::CCustomWidget root;
    std::unique_ptr<Zindel::SkinEngine::CGUISkinWindow> window;

private:
    long m_liveObjects = 0;
    int m_skins = 0;
};

} // namespace ZindelTesting
