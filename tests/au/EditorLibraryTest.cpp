// The components' editor half: loaded the first time it is needed, never by a render, a scan or a state
// round trip; its absence, two components each with their own, and a load racing a close.
#include "EditorSupport.h"
#include "EffectHostSupport.h"
#include "StateTestSupport.h"
#include "host/HostCommandSupport.h"
#include "platform/AppKit/ZindelAppKitHooks.h"

#include <gmock/gmock.h>

#include <elf.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace EffectTests
{

namespace
{

namespace fs = std::filesystem;
using Zindel::Host::Testing::ReadFile;
using Zindel::Host::Testing::RunHost;
using Zindel::Host::Testing::WriteFile;

constexpr const char* kModel = R"(<MODEL id="gains"><PARAM id="gain" max="10" persistent="true"/></MODEL>)";

// The libraries that only the editor needs: the components' editor halves, the frameworks of drawing and
// windows, and what they bring.
const std::vector<std::string> kEditorLibraries = {".gui.so",
                                                   ".editor.so",
                                                   "libxerces-c",
                                                   "libantlr3c",
                                                   "libOSMesa",
                                                   "libGLU",
                                                   "libcairo",
                                                   "libfreetype",
                                                   "libfontconfig",
                                                   "libpng",
                                                   "libX11",
                                                   "libzindel_OpenGL",
                                                   "libzindel_AppKit",
                                                   "libzindel_Quartz",
                                                   "libzindel_ImageIO",
                                                   "libzindel_CoreText",
                                                   "libzindel_HIShape"};

// The files the dynamic loader opened in a process run with LD_DEBUG=files into the folder.
std::set<std::string> LoadedFiles(const CTempFolder& folder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder.GetPath()))
    {
        if (entry.path().filename().string().rfind("ld.", 0) != 0)
        {
            continue;
        }
        std::istringstream lines(ReadFile(entry.path().string()));
        std::string line;
        while (std::getline(lines, line))
        {
            const size_t at = line.find("file=");
            if (at != std::string::npos)
            {
                const size_t end = line.find_first_of(" \t", at);
                files.insert(line.substr(at + 5, end == std::string::npos ? end : end - at - 5));
            }
        }
    }
    return files;
}

std::vector<std::string> EditorLibrariesIn(const std::set<std::string>& files)
{
    std::vector<std::string> found;
    for (const std::string& file : files)
    {
        for (const std::string& part : kEditorLibraries)
        {
            if (file.find(part) != std::string::npos)
            {
                found.push_back(file);
            }
        }
    }
    return found;
}

// The files of the shared objects mapped into this process.
std::set<std::string> MappedFiles()
{
    std::set<std::string> files;
    std::istringstream lines(ReadFile("/proc/self/maps"));
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t slash = line.find('/');
        if (slash != std::string::npos)
        {
            files.insert(line.substr(slash));
        }
    }
    return files;
}

// What "halvex-host" loads for a command, run with its own home folder and the loader's report.
class EditorLibraryCommand : public testing::Test
{
protected:
    std::set<std::string> Run(std::vector<std::string> arguments)
    {
        const auto result = RunHost(
            arguments, m_folder,
            {"HOME=" + m_folder.GetPath(), "LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + m_folder.Join("ld")});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return LoadedFiles(m_folder);
    }

    const CTempFolder m_folder;
};

TEST_F(EditorLibraryCommand, RenderingAndScanningLoadNoneOfTheEditorsLibraries)
{
    ASSERT_EQ(RunHost({"make-signal", m_folder.Join("in.wav"), "0.1"}, m_folder).exitCode, 0);
    const std::vector<std::vector<std::string>> commands = {
        {"render", kStereoPath, m_folder.Join("in.wav"), m_folder.Join("out.wav"), "--save-state",
         m_folder.Join("state")},
        {"render", kStereoPath, m_folder.Join("in.wav"), m_folder.Join("again.wav"), "--load-state",
         m_folder.Join("state")},
        {"info", kMonoPath},
    };
    for (const auto& command : commands)
    {
        SCOPED_TRACE(command[0] + " " + command[1]);
        const std::set<std::string> files = Run(command);
        const std::string core = fs::path(command[1]).replace_extension(".core.so").string();
        EXPECT_EQ(files.count(core), 1u) << "the report names the component's libraries";
        EXPECT_THAT(EditorLibrariesIn(files), testing::IsEmpty());
        for (const auto& entry : fs::directory_iterator(m_folder.GetPath()))
        {
            if (entry.path().filename().string().rfind("ld.", 0) == 0)
            {
                fs::remove(entry.path());
            }
        }
    }
}

// The help needs nothing but the program: no framework and no module of commands.
TEST_F(EditorLibraryCommand, TheHostsHelpLoadsNoFrameworkAndNoCommandModule)
{
    std::vector<std::string> loaded;
    for (const std::string& file : Run({"--help"}))
    {
        if (file.find("libzindel_") != std::string::npos || file.find("halvex-host-") != std::string::npos)
        {
            loaded.push_back(file);
        }
    }
    EXPECT_THAT(loaded, testing::IsEmpty());
}

// A model file must be parsed when an instance opens, so then the editor half comes at once, and the
// per-instance model is in the saved state.
TEST_F(EditorLibraryCommand, AModelFileInTheDataFolderLoadsTheEditorHalfWhenAnInstanceOpens)
{
    const std::string copy = CopyComponent(kStereoPath, m_folder.Join("copy"));
    fs::create_directories(m_folder.Join("copy/HalvexStereo data/Model"));
    WriteFile(m_folder.Join("copy/HalvexStereo data/Model/model.model"), kModel);
    ASSERT_EQ(RunHost({"make-signal", m_folder.Join("in.wav"), "0.1"}, m_folder).exitCode, 0);

    const std::set<std::string> files =
        Run({"render", copy, m_folder.Join("in.wav"), m_folder.Join("out.wav"), "--save-state",
             m_folder.Join("state")});
    EXPECT_EQ(files.count(m_folder.Join("copy/HalvexStereo.gui.so")), 1u);
    EXPECT_THAT(ReadFile(m_folder.Join("state")), testing::HasSubstr("<model><gains>"));
}

// A copy of the stereo component whose editor library is left out or cannot be loaded.
class BrokenEditorLibrary : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        const std::string how = GetParam();
        m_path = CopyComponent(kStereoPath, m_folder.Join("copy"),
                               [&](const std::string& file)
                               { return how != "missing" || file.find(".editor.") == std::string::npos; });
        if (how == "not a library")
        {
            WriteFile(m_folder.Join("copy/HalvexStereo.editor.so"), "not a shared object");
        }
        std::string error;
        m_library = CComponentLibrary::Load(m_path, error);
        ASSERT_TRUE(m_library) << error;
        ZindelAppKitResetAlerts();
    }

    void TearDown() override { ZindelAppKitResetAlerts(); }

    const CTempFolder m_folder;
    std::string m_path;
    std::shared_ptr<CComponentLibrary> m_library;
};

TEST_P(BrokenEditorLibrary, TheEffectRendersAndKeepsItsStateAndOpeningTheEditorFailsWithTheReinstallMessage)
{
    CAudioUnitInstance unit(m_library);
    ASSERT_EQ(unit.Open(), noErr);
    ASSERT_EQ(PrepareToRender(unit, 48000.0, 2), noErr);
    const auto output = RenderSlices(unit, 2, 512, 4);
    ASSERT_EQ(output.size(), 2u);
    EXPECT_EQ(output[0].size(), 4u * 512);

    // A state with a skin of the preset's own goes in and out unchanged, without the editor.
    const CCFObject saved = SaveState(unit);
    std::string text = PluginStateText(saved);
    ReplaceOnce(text, "<useDefault>1</useDefault>",
                "<useDefault>0</useDefault><skinFile>Skins/custom.xml</skinFile>");
    ASSERT_EQ(unit.RestoreState(WithPluginStateBytes(saved, text).Get()), noErr);
    EXPECT_THAT(PluginStateText(SaveState(unit)),
                testing::HasSubstr("<skinFile>Skins/custom.xml</skinFile>"));

    {
        CEditorWindow editor(unit);
        EXPECT_FALSE(editor.Open());
        EXPECT_EQ(editor.Gui().GetSystemHandle(), nullptr);
    }
    ASSERT_EQ(ZindelAppKitShownAlertCount(), 1u);
    ZindelAppKitShownAlert alert{};
    ASSERT_TRUE(ZindelAppKitGetShownAlert(0, &alert));
    EXPECT_STREQ(alert.messageText, "Error");
    EXPECT_STREQ(alert.informativeText,
                 "Could not load factory default skin. Please reinstall the software.");
    EXPECT_EQ(alert.style, NSCriticalAlertStyle);
    EXPECT_EQ(unit.Close(), noErr);
}

INSTANTIATE_TEST_SUITE_P(EditorLibrary, BrokenEditorLibrary, testing::Values("missing", "not a library"),
                         [](const testing::TestParamInfo<const char*>& info)
                         { return std::string(info.param) == "missing" ? "Missing" : "NotALibrary"; });

// The stereo and the mono component, and a copy of the stereo one, in one process: each editor opened
// comes from the libraries beside its own component.
TEST(EditorLibrary, EachComponentInAProcessLoadsItsOwnLibraries)
{
    const CTempFolder folder;
    const std::string copy = CopyComponent(kStereoPath, folder.Join("copy"));
    for (const std::string& path : {kStereoPath, kMonoPath, copy})
    {
        SCOPED_TRACE(path);
        std::string error;
        const auto library = CComponentLibrary::Load(path, error);
        ASSERT_TRUE(library) << error;
        CAudioUnitInstance unit(library);
        ASSERT_EQ(unit.Open(), noErr);
        {
            CEditorWindow editor(unit);
            EXPECT_TRUE(editor.Open());
        }
        const std::set<std::string> mapped = MappedFiles();
        for (const char* part : {".core.so", ".gui.so", ".editor.so"})
        {
            EXPECT_EQ(mapped.count(fs::path(path).replace_extension(part).string()), 1u) << part;
        }
    }
    const std::set<std::string> mapped = MappedFiles();
    EXPECT_EQ(mapped.count(folder.Join("copy/HalvexStereo.core.so")), 1u);
    EXPECT_EQ(mapped.count(fs::path(kStereoPath).replace_extension(".core.so").string()), 1u)
        << "the copy has a core of its own beside the original's";
}

// The functions a shared library defines and exports (or, with `imported`, those it takes from other
// libraries), read from its dynamic symbol table.
std::set<std::string> ExportedFunctions(const std::string& path, bool imported = false)
{
    const std::string file = ReadFile(path);
    std::set<std::string> names;
    Elf64_Ehdr header{};
    if (file.size() < sizeof(header))
    {
        ADD_FAILURE() << path << " is not a library";
        return names;
    }
    std::memcpy(&header, file.data(), sizeof(header));
    const auto section = [&](size_t index)
    {
        Elf64_Shdr result{};
        const size_t at = header.e_shoff + index * sizeof(Elf64_Shdr);
        if (at + sizeof(result) <= file.size())
        {
            std::memcpy(&result, file.data() + at, sizeof(result));
        }
        return result;
    };
    for (size_t i = 0; i < header.e_shnum; ++i)
    {
        const Elf64_Shdr symbols = section(i);
        if (symbols.sh_type != SHT_DYNSYM || symbols.sh_offset + symbols.sh_size > file.size())
        {
            continue;
        }
        const Elf64_Shdr strings = section(symbols.sh_link);
        for (size_t at = symbols.sh_offset; at + sizeof(Elf64_Sym) <= symbols.sh_offset + symbols.sh_size;
             at += sizeof(Elf64_Sym))
        {
            Elf64_Sym symbol{};
            std::memcpy(&symbol, file.data() + at, sizeof(symbol));
            const bool visible = ELF64_ST_BIND(symbol.st_info) != STB_LOCAL;
            const bool wanted =
                imported ? symbol.st_shndx == SHN_UNDEF
                         : symbol.st_shndx != SHN_UNDEF && ELF64_ST_TYPE(symbol.st_info) == STT_FUNC;
            if (visible && wanted && strings.sh_offset + symbol.st_name < file.size())
            {
                names.insert(file.c_str() + strings.sh_offset + symbol.st_name);
            }
        }
    }
    return names;
}

// The editor half is loaded only when an editor opens, and then pays for every symbol it exports: it
// exports the two entries the component looks up and no other function of its own.
TEST(EditorLibrary, TheEditorHalfExportsItsEntriesAndNoOtherFunction)
{
    for (const std::string& component : {std::string(kStereoPath), std::string(kMonoPath)})
    {
        SCOPED_TRACE(component);
        EXPECT_THAT(ExportedFunctions(fs::path(component).replace_extension(".gui.so").string()),
                    testing::ElementsAre("ZindelEditorCreateGUI", "ZindelEditorCreateModel"));
    }
}

// Every load of a component looks names up in its core library, and pays for each symbol the core
// exports: the core exports only the functions that the component or its editor half take from it.
TEST(EditorLibrary, TheCoreExportsOnlyFunctionsItsComponentOrEditorHalfImports)
{
    for (const std::string& component : {std::string(kStereoPath), std::string(kMonoPath)})
    {
        SCOPED_TRACE(component);
        std::set<std::string> imported = ExportedFunctions(component, true);
        imported.merge(ExportedFunctions(fs::path(component).replace_extension(".gui.so").string(), true));
        const std::set<std::string> exported =
            ExportedFunctions(fs::path(component).replace_extension(".core.so").string());
        EXPECT_THAT(exported, testing::Not(testing::IsEmpty()));
        std::vector<std::string> unused;
        std::set_difference(exported.begin(), exported.end(), imported.begin(), imported.end(),
                            std::back_inserter(unused));
        EXPECT_THAT(unused, testing::IsEmpty());
    }
}

// The pure entries of the many abstract classes point at each library's own handler, bound when it is
// linked, rather than at the run time's, which the loader would look up once for each of them.
TEST(EditorLibrary, EachLibraryOfAComponentHandlesPureVirtualCallsItself)
{
    for (const std::string& component : {std::string(kStereoPath), std::string(kMonoPath)})
    {
        for (const char* extension : {".so", ".core.so", ".gui.so"})
        {
            const std::string library = fs::path(component).replace_extension(extension).string();
            SCOPED_TRACE(library);
            const std::set<std::string> imported = ExportedFunctions(library, true);
            EXPECT_THAT(imported, testing::Contains("_Unwind_Resume")) << "the imports were read";
            EXPECT_THAT(imported, testing::Not(testing::Contains("__cxa_pure_virtual")));
            EXPECT_THAT(ExportedFunctions(library), testing::Not(testing::Contains("__cxa_pure_virtual")));
        }
    }
}

// The complete plug-in model, made in the editor half, joins the component's one shared message-loop
// thread: the editor half uses the component's static objects, not copies of its own.
TEST(EditorLibrary, TheEditorHalfJoinsTheComponentsOneSharedThread)
{
    const CTempFolder folder;
    const std::string copy = CopyComponent(kStereoPath, folder.Join("copy"));
    fs::create_directories(folder.Join("copy/HalvexStereo data/Model"));
    WriteFile(folder.Join("copy/HalvexStereo data/Model/model.model"), kModel);
    std::string error;
    const auto library = CComponentLibrary::Load(copy, error);
    ASSERT_TRUE(library) << error;
    const size_t before = CountThreads();
    {
        CAudioUnitInstance unit(library);
        ASSERT_EQ(unit.Open(), noErr);
        ASSERT_THAT(PluginStateText(SaveState(unit)), testing::HasSubstr("<model><gains>"));
        EXPECT_EQ(CountThreads(), before + 1);
    }
    EXPECT_EQ(WaitForThreadCount(before), before);
}

// One instance opens on another thread and, because a model file has appeared, loads the editor half,
// while this thread closes an instance opened before.
TEST(EditorLibrary, AnInstanceClosesWhileAnotherLoadsTheEditorHalf)
{
    const CTempFolder folder;
    const std::string copy = CopyComponent(kStereoPath, folder.Join("copy"));
    std::string error;
    const auto library = CComponentLibrary::Load(copy, error);
    ASSERT_TRUE(library) << error;
    auto first = std::make_unique<CAudioUnitInstance>(library);
    ASSERT_EQ(first->Open(), noErr);

    fs::create_directories(folder.Join("copy/HalvexStereo data/Model"));
    WriteFile(folder.Join("copy/HalvexStereo data/Model/model.model"), kModel);
    std::promise<void> starting;
    CAudioUnitInstance second(library);
    OSStatus opened = -1;
    std::thread opener(
        [&]
        {
            starting.set_value();
            opened = second.Open();
        });
    EXPECT_EQ(starting.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(first->Close(), noErr);
    first.reset();
    opener.join();

    ASSERT_EQ(opened, noErr);
    EXPECT_THAT(PluginStateText(SaveState(second)), testing::HasSubstr("<model><gains>"));
    EXPECT_EQ(second.Close(), noErr);
}

} // namespace

} // namespace EffectTests
