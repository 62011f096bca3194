// Tests of finding the loaded image of a code address.
#include "core/paths/CModule.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using Zindel::System::CModule;

// Returns the target of the /proc/self/exe link, which names the running program's file. readlink
// writes no terminating zero, so the string is built from the returned length. A failed read (-1)
// or an empty result gives an empty string, and every comparison with a real path then fails.
std::string ExecutableLink()
{
    std::vector<char> buffer(PATH_MAX * 4);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    return length > 0 ? std::string(buffer.data(), static_cast<size_t>(length)) : std::string();
}

void LocalFunction() {}

// Turns a function pointer into a plain data address, as CModule takes one. This cast is
// conditionally supported in C++ and is accepted on POSIX systems.
const void* AddressOf(void (*function)())
{
    return reinterpret_cast<const void*>(function);
}

TEST(Module, OwnImageIsTheProgramThatLinksTheFramework)
{
    // The framework is linked statically into this test program.
    CModule module(nullptr);
    // A null address asks for the module of the running program: its path must equal the
    // /proc/self/exe target and its handle must be set.
    CModule::GetModuleOf(module, nullptr);
    EXPECT_EQ(std::string(module.GetPath()), ExecutableLink());
    EXPECT_NE(module.GetHandle(), nullptr);

    // The framework is linked statically, so a function of this test file must report the same
    // handle as the null query.
    const CModule local(AddressOf(&LocalFunction));
    EXPECT_EQ(local.GetHandle(), module.GetHandle());
    const std::string path = module.GetPath();
    // The file name is expected to be the text after the last '/'. For example, "/opt/run/tests"
    // gives "tests".
    EXPECT_STREQ(module.GetFileName(), path.substr(path.rfind('/') + 1).c_str());
}

TEST(Module, SharedLibraryCodeGivesThatLibrary)
{
    // gnu_get_libc_version is a glibc function, so this test needs glibc. RTLD_DEFAULT searches
    // the global symbol scope, which yields an address inside the C library's image.
    const void* symbol = dlsym(RTLD_DEFAULT, "gnu_get_libc_version");
    ASSERT_NE(symbol, nullptr);
    CModule module(nullptr);
    CModule::GetModuleOf(module, symbol);
    // The file name of that image must contain "libc.so" (for example "libc.so.6"), and its path
    // must be absolute.
    EXPECT_NE(std::string(module.GetFileName()).find("libc.so"), std::string::npos) << module.GetPath();
    EXPECT_EQ(module.GetPath()[0], '/');

    const CModule own(AddressOf(&LocalFunction));
    // A shared library must give a different handle from the program's own code.
    EXPECT_NE(module.GetHandle(), own.GetHandle());
}

TEST(Module, AddressOutsideEveryImageFallsBackToTheExecutable)
{
    // A heap address lies in no loaded image, so the lookup has to use its fallback.
    const auto heap = std::make_unique<int>(7);
    const CModule module(heap.get());
    // The constructor is expected to keep the unmatched address itself as the handle, while the
    // path falls back to the executable.
    EXPECT_EQ(module.GetHandle(), heap.get());
    EXPECT_EQ(std::string(module.GetPath()), ExecutableLink());

    CModule rebuilt(AddressOf(&LocalFunction));
    // GetModuleOf on an existing object behaves differently here: the handle becomes null, but the
    // path still falls back to the executable.
    CModule::GetModuleOf(rebuilt, heap.get());
    EXPECT_EQ(rebuilt.GetHandle(), nullptr);
    EXPECT_EQ(std::string(rebuilt.GetPath()), ExecutableLink());
}

TEST(Module, ALibraryLoadedByARelativePathHasAnAbsolutePath)
{
    // The library path is split at its last '/' into its folder and its file name.
    const std::string library = ZINDEL_NOT_A_COMPONENT_PATH;
    const std::string folder = library.substr(0, library.rfind('/'));
    const std::string name = library.substr(library.rfind('/') + 1);
    std::vector<char> previous(PATH_MAX * 4);
    ASSERT_NE(getcwd(previous.data(), previous.size()), nullptr);
    // The working folder comes back however the test ends.
    const std::shared_ptr<void> restore(nullptr,
                                        [&previous](void*) { EXPECT_EQ(chdir(previous.data()), 0); });
    // Loaded from its own folder as "../<folder name>/./<name>".
    const std::string relative = "../" + folder.substr(folder.rfind('/') + 1) + "/./" + name;
    // From inside the library's folder, "../<folder name>" leads back to that same folder. The
    // "/./" keeps the given path unnormalised, so CModule has to resolve both "..", and ".".
    ASSERT_EQ(chdir(folder.c_str()), 0);
    std::vector<char> here(PATH_MAX * 4);
    // The working folder as getcwd reports it after the chdir is the absolute prefix that the
    // module path must start with.
    ASSERT_NE(getcwd(here.data(), here.size()), nullptr);
    void* handle = dlopen(relative.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    const void* symbol = dlsym(handle, "NotAComponentAnswer");
    ASSERT_NE(symbol, nullptr);
    Dl_info info = {};
    ASSERT_NE(dladdr(symbol, &info), 0);
    // dladdr hands back the relative name exactly as given to dlopen. The absolute path that is
    // checked next therefore has to come from CModule itself.
    EXPECT_EQ(info.dli_fname[0], '.') << "the loader keeps the name as it was given";

    const CModule module(symbol);
    // For example, a folder "/b/libs" and a name "x.so" are loaded as "../libs/./x.so" and must
    // come back as "/b/libs/x.so".
    EXPECT_EQ(std::string(module.GetPath()), std::string(here.data()) + "/" + name);
    EXPECT_STREQ(module.GetFileName(), name.c_str());
    dlclose(handle);
}

} // namespace
