// The environment of the whole test program: HOME points at a temporary folder, so the components'
// settings folders and the command's children never touch the real one, and the thread counts that
// tests compare start from a steady base.
#include "plugin/CTestHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace
{

class CEffectTestsEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        m_home = std::make_unique<PluginTests::CTestHome>();
        ASSERT_TRUE(m_home->IsReady());
        // A sanitizer's runtime starts a thread of its own with the first thread of the process.
        std::thread([] {}).join();
    }
    void TearDown() override { m_home.reset(); }

private:
    std::unique_ptr<PluginTests::CTestHome> m_home;
};

[[maybe_unused]] testing::Environment* const g_environment =
    testing::AddGlobalTestEnvironment(new CEffectTestsEnvironment);

} // namespace
