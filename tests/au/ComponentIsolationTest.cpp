// Both components in one process, loaded with whatever flags a host chooses: every reference of a
// component's libraries binds within that component (or to the shared frameworks and system libraries),
// each runs a message-loop thread of its own, and each renders, saves and restores as it does alone.
#include "EditorWindow.h"
#include "EffectHostSupport.h"
#include "HalvexParameterIDs.h"
#include "StateTestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace IsolationTests
{

namespace fs = std::filesystem;
using namespace EffectTests;
using Zindel::Host::CLoaderFlags;

struct CLoad
{
    const std::string* path;
    CLoaderFlags flags;
};

struct CLoadOrder
{
    const char* name;
    std::vector<CLoad> loads;
};

constexpr CLoaderFlags kLocal{};
constexpr CLoaderFlags kGlobal{true, false};
constexpr CLoaderFlags kGlobalNow{true, true};

const CLoadOrder kLoadOrders[] = {
    {"StereoGlobalThenMonoGlobal", {{&kStereoPath, kGlobal}, {&kMonoPath, kGlobal}}},
    {"MonoGlobalThenStereoGlobal", {{&kMonoPath, kGlobal}, {&kStereoPath, kGlobal}}},
    {"StereoGlobalThenMonoLocal", {{&kStereoPath, kGlobal}, {&kMonoPath, kLocal}}},
    // The stereo component binds its functions on their first calls, after the mono one joined the
    // global scope.
    {"StereoLocalThenMonoGlobal", {{&kStereoPath, kLocal}, {&kMonoPath, kGlobal}}},
    {"EachTwiceWithOtherFlags",
     {{&kMonoPath, kLocal}, {&kStereoPath, kGlobalNow}, {&kMonoPath, kGlobalNow}, {&kStereoPath, kLocal}}},
};

// The component a file of the components' folder belongs to: "HalvexMono" for "HalvexMono.core.so".
std::string ComponentOf(const std::string& file)
{
    const std::string name = fs::path(file).filename().string();
    return name.substr(0, name.find('.'));
}

bool IsComponentFile(const std::string& file)
{
    const std::string component = ComponentOf(file);
    return component == ComponentOf(kStereoPath) || component == ComponentOf(kMonoPath);
}

struct CLoadedObject
{
    std::string file;
    ElfW(Addr) base;
};

// The components' libraries mapped into this process, with the addresses they are loaded at.
std::vector<CLoadedObject> LoadedComponentLibraries()
{
    std::vector<CLoadedObject> objects;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data)
        {
            if (info->dlpi_name != nullptr && IsComponentFile(info->dlpi_name))
            {
                static_cast<std::vector<CLoadedObject>*>(data)->push_back({info->dlpi_name, info->dlpi_addr});
            }
            return 0;
        },
        &objects);
    return objects;
}

template <class T>
std::vector<T> ReadTable(std::ifstream& file, ElfW(Off) offset, size_t size)
{
    std::vector<T> table(size / sizeof(T));
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(table.data()), static_cast<std::streamsize>(table.size() * sizeof(T)));
    return file ? table : std::vector<T>();
}

bool NamesASymbol(const ElfW(Rela) & relocation)
{
#if defined(__aarch64__)
    const uint32_t kinds[] = {R_AARCH64_ABS64, R_AARCH64_GLOB_DAT, R_AARCH64_JUMP_SLOT};
#else
    const uint32_t kinds[] = {R_X86_64_64, R_X86_64_GLOB_DAT, R_X86_64_JUMP_SLOT};
#endif
    const uint32_t kind = ELF64_R_TYPE(relocation.r_info);
    return ELF64_R_SYM(relocation.r_info) != 0 &&
           std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

// The references of a loaded library that the loader bound into a library of the other component: each
// relocation of its file that names a symbol, with the file of the address its slot now holds. A function
// not yet called still points at the library's own lazy-binding stub.
std::vector<std::string> BindingsIntoTheOtherComponent(const CLoadedObject& object)
{
    std::vector<std::string> found;
    std::ifstream file(object.file, std::ios::binary);
    const auto headers = ReadTable<ElfW(Ehdr)>(file, 0, sizeof(ElfW(Ehdr)));
    if (headers.empty())
    {
        ADD_FAILURE() << "cannot read " << object.file;
        return found;
    }
    const auto sections =
        ReadTable<ElfW(Shdr)>(file, headers[0].e_shoff, headers[0].e_shnum * sizeof(ElfW(Shdr)));
    for (const ElfW(Shdr) & section : sections)
    {
        if (section.sh_type != SHT_RELA || section.sh_link >= sections.size())
        {
            continue;
        }
        const ElfW(Shdr)& symbolSection = sections[section.sh_link];
        const auto symbols = ReadTable<ElfW(Sym)>(file, symbolSection.sh_offset, symbolSection.sh_size);
        const auto names = ReadTable<char>(file, sections.at(symbolSection.sh_link).sh_offset,
                                           sections.at(symbolSection.sh_link).sh_size);
        for (const ElfW(Rela) & relocation : ReadTable<ElfW(Rela)>(file, section.sh_offset, section.sh_size))
        {
            const size_t symbol = ELF64_R_SYM(relocation.r_info);
            if (!NamesASymbol(relocation) || symbol >= symbols.size() ||
                symbols[symbol].st_name >= names.size())
            {
                continue;
            }
            const auto target = *reinterpret_cast<const void* const*>(object.base + relocation.r_offset);
            Dl_info where{};
            if (dladdr(target, &where) != 0 && where.dli_fname != nullptr &&
                IsComponentFile(where.dli_fname) && ComponentOf(where.dli_fname) != ComponentOf(object.file))
            {
                found.push_back(std::string(&names[symbols[symbol].st_name]) + " in " + where.dli_fname);
            }
        }
    }
    return found;
}

struct COpenComponent
{
    std::string path;
    UInt32 channels;
    std::unique_ptr<CAudioUnitInstance> unit;
};

// Loads the components as the order says, then opens, renders, saves and restores, opens the editors, and
// checks where every reference of each component's libraries was bound.
void CheckBothComponentsApart(const CLoadOrder& order)
{
    std::vector<std::shared_ptr<CComponentLibrary>> loaded;
    std::map<std::string, std::shared_ptr<CComponentLibrary>> latest;
    for (const CLoad& load : order.loads)
    {
        std::string error;
        loaded.push_back(CComponentLibrary::Load(*load.path, error, load.flags));
        ASSERT_TRUE(loaded.back()) << error;
        latest[*load.path] = loaded.back();
    }

    // A component's first instance starts its shared thread; the other component's starts another.
    const size_t before = CountThreads();
    std::vector<COpenComponent> components;
    components.push_back({kStereoPath, 2, std::make_unique<CAudioUnitInstance>(latest.at(kStereoPath))});
    ASSERT_EQ(components.back().unit->Open(), noErr);
    const size_t perComponent = CountThreads() - before;
    ASSERT_GT(perComponent, 0u);
    components.push_back({kMonoPath, 1, std::make_unique<CAudioUnitInstance>(latest.at(kMonoPath))});
    ASSERT_EQ(components.back().unit->Open(), noErr);
    EXPECT_EQ(WaitForThreadCount(before + 2 * perComponent), before + 2 * perComponent)
        << "each component runs its own shared thread";

    std::vector<std::vector<float>> lefts;
    for (COpenComponent& component : components)
    {
        SCOPED_TRACE(component.path);
        CAudioUnitInstance& unit = *component.unit;
        ASSERT_EQ(unit.SetParameter(HalvexParameterIDs::kGain, 7.5f), noErr);
        ASSERT_EQ(unit.SetParameter(HalvexParameterIDs::kMid, -4.0f), noErr);
        ASSERT_EQ(PrepareToRender(unit, 48000.0, component.channels), noErr);
        lefts.push_back(RenderSlices(unit, component.channels, 512, 4).at(0));
        ASSERT_EQ(lefts.back().size(), 4u * 512);
        EXPECT_NE(lefts.back()[1500], SignalAt(1500, 0)) << "the gain applies";

        const CCFObject state = SaveState(unit);
        CAudioUnitInstance restored(latest.at(component.path));
        ASSERT_EQ(restored.Open(), noErr);
        ASSERT_EQ(restored.RestoreState(state.Get()), noErr);
        AudioUnitParameterValue gain = 0;
        ASSERT_EQ(restored.GetParameter(HalvexParameterIDs::kGain, gain), noErr);
        EXPECT_EQ(gain, 7.5f);
        EXPECT_EQ(PluginStateText(SaveState(restored)), PluginStateText(state));
        EXPECT_EQ(restored.Close(), noErr);
    }
    EXPECT_EQ(lefts.at(1), lefts.at(0)) << "the mono render is the stereo render's left channel";

    // The editor halves come in now, each bound to the core of its own component.
    for (COpenComponent& component : components)
    {
        SCOPED_TRACE(component.path);
        CEditorWindow editor(*component.unit);
        EXPECT_TRUE(editor.Open());
    }

    const std::vector<CLoadedObject> objects = LoadedComponentLibraries();
    std::string files;
    for (const CLoadedObject& object : objects)
    {
        files += " " + fs::path(object.file).filename().string();
    }
    EXPECT_EQ(objects.size(), 8u) << "both components with their editor halves, once each:" << files;
    for (const CLoadedObject& object : objects)
    {
        SCOPED_TRACE(object.file);
        const std::vector<std::string> foreign = BindingsIntoTheOtherComponent(object);
        EXPECT_TRUE(foreign.empty()) << foreign.size() << " references bound into the other component, first "
                                     << (foreign.empty() ? "" : foreign.front());
    }
    for (COpenComponent& component : components)
    {
        EXPECT_EQ(component.unit->Close(), noErr);
    }
}

// The checks in a process of their own, which reports every failure on its error output and exits with 1
// when there was one.
[[noreturn]] void CheckInAProcessOfItsOwn(const CLoadOrder& order)
{
    testing::TestPartResultArray results;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        CheckBothComponentsApart(order);
    }
    int failures = 0;
    for (int i = 0; i < results.size(); ++i)
    {
        const testing::TestPartResult& result = results.GetTestPartResult(i);
        if (result.failed())
        {
            ++failures;
            std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?",
                         result.line_number(), result.message());
        }
    }
    std::fflush(stderr);
    _exit(failures == 0 ? 0 : 1);
}

class BothComponentsLoaded : public testing::TestWithParam<CLoadOrder>
{
};

void PrintTo(const CLoadOrder& order, std::ostream* out)
{
    *out << order.name;
}

INSTANTIATE_TEST_SUITE_P(ComponentIsolation, BothComponentsLoaded, testing::ValuesIn(kLoadOrders),
                         [](const testing::TestParamInfo<CLoadOrder>& info) { return info.param.name; });

TEST_P(BothComponentsLoaded, EachComponentBindsWithinItselfAndWorksAsWhenAlone)
{
    // A library once loaded stays, with its flags, for the life of the process: each order runs in a new
    // process that runs only this test, up to here, and then the checks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckInAProcessOfItsOwn(GetParam()), testing::ExitedWithCode(0), "");
}

} // namespace IsolationTests
