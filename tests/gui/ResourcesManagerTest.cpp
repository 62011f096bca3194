// Tests of the holder of the resource caches: one per component, and its release of cursors.
#include "gui/CCursor.h"
#include "gui/CResourcesManager.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zindel::GUI;

namespace
{

// Fills the cursor map, which nothing in the system does, to see it emptied.
class CCursorHoldingManager : public CResourcesManager
{
public:
    using CResourcesManager::AddCursor;
};

} // namespace

TEST(ResourcesManager, IsOneInstanceAndReleasesEveryCursorWhateverTheFlag)
{
    EXPECT_EQ(&CResourcesManager::GetInstance(), &CResourcesManager::GetInstance());

    CCursorHoldingManager manager;
    for (const bool all : {false, true})
    {
        SCOPED_TRACE(all);
        manager.AddCursor("hand", std::make_unique<CCursor>(nullptr));
        manager.AddCursor("cross", std::make_unique<CCursor>(nullptr));
        EXPECT_EQ(2, manager.GetCursorCount());
        manager.ReleaseResources(all);
        EXPECT_EQ(0, manager.GetCursorCount());
    }
    EXPECT_EQ(nullptr, CResourcesManager::CreateCursorFromFile("arrow.cur"));
}
