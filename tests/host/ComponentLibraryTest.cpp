// Tests of loading component libraries: a component loads and opens, anything else is refused with a
// clear message, and a library stays loaded while an instance needs it.
#include "host/FakeGainHost.h"

#include <dlfcn.h>

using Zindel::Host::CAudioUnitInstance;
using Zindel::Host::CComponentLibrary;

namespace
{

// RTLD_NOLOAD makes dlopen return a handle only for a library already loaded, without loading it.
// The reference that handle takes is released at once.
bool IsLoaded(const char* path)
{
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
    {
        dlclose(handle);
    }
    return handle != nullptr;
}

} // namespace

TEST(ComponentLibrary, AComponentLoadsWithItsEntry)
{
    // The error starts non-empty, to check that a successful Load clears it.
    std::string error = "stale";
    auto library = CComponentLibrary::Load(ZINDEL_FAKE_GAIN_PATH, error);
    ASSERT_TRUE(library) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_NE(library->GetEntry(), nullptr);
    EXPECT_EQ(library->GetPath(), ZINDEL_FAKE_GAIN_PATH);
}

TEST(ComponentLibrary, WhatIsNotAComponentIsRefusedWithAClearMessage)
{
    struct
    {
        const char* path;
        const char* message;
    } cases[] = {
        {"", "no component path given"},
        {"/nonexistent/folder/Halvex.so", "cannot load component \"/nonexistent/folder/Halvex.so\""},
        {__FILE__, "cannot load component"},
        {"FakeGain.so", "cannot load component \"FakeGain.so\""},
        {ZINDEL_NOT_A_COMPONENT_PATH, "is not a component: it exports no CAUPlugEntry"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(CComponentLibrary::Load(c.path, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The library that loaded but exported no entry must have been closed again.
    EXPECT_FALSE(IsLoaded(ZINDEL_NOT_A_COMPONENT_PATH)) << "a refused library is unloaded again";
}

TEST(ComponentLibrary, AnInstanceKeepsItsLibraryLoaded)
{
    std::string error;
    auto library = CComponentLibrary::Load(ZINDEL_FAKE_GAIN_PATH, error);
    ASSERT_TRUE(library) << error;
    auto unit = std::make_unique<CAudioUnitInstance>(library);
    // Only the instance's shared reference is left, so the library must stay loaded until the unit
    // is reset.
    library.reset();
    EXPECT_TRUE(IsLoaded(ZINDEL_FAKE_GAIN_PATH));
    ASSERT_EQ(unit->Open(), noErr);
    EXPECT_EQ(unit->GetVersion(), FakeGain::kVersion);
    unit.reset();
    EXPECT_FALSE(IsLoaded(ZINDEL_FAKE_GAIN_PATH));
}
