// Tests of the GUI object's state section called from a host thread while the GUI thread works the editor.
#include "SkinGUIFixture.h"

#include <atomic>
#include <thread>

namespace
{

using namespace ZindelTesting;
using SkinGUIThreads = CSkinGUITest;

TEST_F(SkinGUIThreads, AHostThreadSavesAndRestoresWhileTheEditorOpensClosesAndReconnects)
{
    SetGlobalSkin(WriteSkin("global.xml"));
    gui->SetConnections(&record());
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    std::atomic<bool> done{false};
    std::thread host(
        [&]
        {
            while (!stop.load())
            {
                Zindel::Serialization::CXmlDataObject xml(
                    "GUI", Zindel::Serialization::CXmlDataObject::kElementNames);
                EXPECT_TRUE(gui->Serialize(xml));
                EXPECT_TRUE(gui->DeSerialize(xml));
                ++rounds;
            }
            done = true;
        });
    for (int i = 0; i < 1000; ++i)
    {
        ASSERT_TRUE(gui->Open(harness->ContentView()));
        // The host thread's calls that wait for the GUI thread are served here, while the editor is open.
        RunUntilIdle();
        if (i % 3 == 0)
        {
            gui->SetConnections(&record());
        }
        else
        {
            gui->Close();
        }
        RunUntilIdle();
    }
    stop = true;
    // The host thread may be waiting for the GUI thread one last time.
    while (!done.load())
    {
        RunUntilIdle();
    }
    host.join();
    EXPECT_GT(rounds.load(), 0);
    EXPECT_TRUE(gui->IsUsingGlobalSkin());
}

} // namespace
