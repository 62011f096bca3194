// The README stays true: the files it names exist, the functions and classes its walk-throughs name are
// declared in the product's sources (not only in its tests), and a name the text sets beside a file is
// defined in that file.
#include "support/CTempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace fs = std::filesystem;

const fs::path kSourceDir = ZINDEL_SOURCE_DIR;

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The text between each pair of backticks, in order.
std::vector<std::string> CodeSpans(const std::string& text)
{
    std::vector<std::string> spans;
    for (size_t open = text.find('`'); open != std::string::npos;)
    {
        const size_t close = text.find('`', open + 1);
        if (close == std::string::npos)
        {
            break;
        }
        spans.push_back(text.substr(open + 1, close - open - 1));
        open = text.find('`', close + 1);
    }
    return spans;
}

// The sections that follow a path through the code: "## How a sample travels", "## How a skin element...".
std::string WalkThroughs(const std::string& readme)
{
    std::string walks;
    for (size_t at = readme.find("\n## How "); at != std::string::npos;)
    {
        const size_t end = readme.find("\n## ", at + 1);
        walks += readme.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? end : readme.find("\n## How ", end);
    }
    return walks;
}

bool IsIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// A path of the tree: its first word holds a slash, and it is neither a pattern nor a build product.
bool IsTreePath(const std::string& span, std::string& path)
{
    path = span.substr(0, span.find_first_of(" \n"));
    return path.find('/') != std::string::npos && path.find_first_of("<*$") == std::string::npos &&
           path[0] != '-' && path.rfind("build/", 0) != 0;
}

// A name of code, maybe qualified ("CHalvex::ProcessPair"), maybe with "()", that holds a lower-case
// letter: skin element names (all capitals) are not. The name is given without "()".
bool IsNameSpan(std::string span, std::string& name, bool& called)
{
    called = span.size() > 2 && span.compare(span.size() - 2, 2, "()") == 0;
    if (called)
    {
        span.resize(span.size() - 2);
    }
    if (span.empty() || std::isdigit(static_cast<unsigned char>(span[0])) != 0 || span[0] == ':')
    {
        return false;
    }
    bool lower = false;
    for (const char c : span)
    {
        if (!IsIdentifierChar(c) && c != ':')
        {
            return false;
        }
        lower = lower || std::islower(static_cast<unsigned char>(c)) != 0;
    }
    name = span;
    return lower;
}

// A function or class of ours that must be declared somewhere: a name that starts with a capital, or any
// name written as a call. Lower-case words without "()" (attributes, commands) are not, unless the text
// sets them beside a file.
bool IsCodeName(const std::string& span, std::string& name)
{
    bool called = false;
    return IsNameSpan(span, name, called) &&
           (called || std::isupper(static_cast<unsigned char>(name[0])) != 0);
}

// What the sources declare, read line by line without a compiler: the classes and structs, and the
// functions and methods (a name before "(" after a type, not a call).
class CDeclarations
{
public:
    void AddSource(const std::string& text)
    {
        std::set<std::string> classes;
        std::set<std::string> functions;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
        {
            ReadLine(line, classes, functions);
        }
        m_classes.insert(classes.begin(), classes.end());
        m_functions.insert(functions.begin(), functions.end());
        // Methods written inside their class's body count for every class of the file.
        for (const std::string& owner : classes)
        {
            m_methods[owner].insert(functions.begin(), functions.end());
        }
    }

    // "Name" as a class or a function; "Owner::Name" as a method of Owner or a class or function in a
    // namespace Owner.
    bool IsDeclared(const std::string& name) const
    {
        const size_t colons = name.rfind("::");
        const std::string last = colons == std::string::npos ? name : name.substr(colons + 2);
        if (m_classes.count(last) != 0)
        {
            return true;
        }
        if (colons == std::string::npos)
        {
            return m_functions.count(last) != 0;
        }
        const size_t ownerStart = name.rfind("::", colons - 1);
        const std::string owner =
            name.substr(ownerStart == std::string::npos ? 0 : ownerStart + 2,
                        colons - (ownerStart == std::string::npos ? 0 : ownerStart + 2));
        const auto methods = m_methods.find(owner);
        return m_functions.count(name) != 0 ||
               (methods != m_methods.end() && methods->second.count(last) != 0) ||
               (m_classes.count(owner) == 0 && m_functions.count(last) != 0);
    }

private:
    static void ReadLine(const std::string& line, std::set<std::string>& classes,
                         std::set<std::string>& functions)
    {
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0 || line[first] == '*' ||
            line[first] == '#')
        {
            return;
        }
        const std::string code = line.substr(first, line.find("//", first) - first);
        if (code.find("class ") != std::string::npos || code.find("struct ") != std::string::npos)
        {
            ReadClasses(code, classes);
        }
        for (size_t paren = code.find('('); paren != std::string::npos; paren = code.find('(', paren + 1))
        {
            size_t start = paren;
            while (start > 0 && (IsIdentifierChar(code[start - 1]) || code[start - 1] == ':'))
            {
                --start;
            }
            const std::string name = code.substr(start, paren - start);
            if (!name.empty() && IsDeclarationPrefix(code.substr(0, start)))
            {
                functions.insert(name);
                const size_t colons = name.rfind("::");
                if (colons != std::string::npos)
                {
                    functions.insert(name.substr(colons + 2));
                }
            }
        }
    }

    // "class CName", "struct ZINDEL_API CName": the first word after the keyword that is not all capitals.
    static void ReadClasses(const std::string& code, std::set<std::string>& classes)
    {
        std::istringstream words(code);
        std::string word;
        bool afterKeyword = false;
        while (words >> word)
        {
            if (word == "class" || word == "struct")
            {
                afterKeyword = true;
                continue;
            }
            if (!afterKeyword)
            {
                continue;
            }
            size_t end = 0;
            while (end < word.size() && IsIdentifierChar(word[end]))
            {
                ++end;
            }
            const std::string name = word.substr(0, end);
            bool capitals = true;
            for (const char c : name)
            {
                capitals = capitals && std::islower(static_cast<unsigned char>(c)) == 0;
            }
            if (!name.empty() && !capitals)
            {
                classes.insert(name);
                afterKeyword = false;
            }
            else if (name.empty())
            {
                afterKeyword = false;
            }
        }
    }

    // What stands before a declared name: a type, ending in a word, "*", "&" or ">"; never an
    // assignment, a member access or a statement's keyword.
    static bool IsDeclarationPrefix(const std::string& prefix)
    {
        const size_t last = prefix.find_last_not_of(" \t");
        if (last == std::string::npos || prefix.find_first_of("=.") != std::string::npos ||
            prefix.find("->") != std::string::npos)
        {
            return false;
        }
        const char end = prefix[last];
        if (!IsIdentifierChar(end) && end != '*' && end != '&' && end != '>')
        {
            return false;
        }
        const std::string firstWord = prefix.substr(0, prefix.find_first_of(" \t(<"));
        static const std::set<std::string> kStatements = {"return", "else", "new",      "delete", "throw",
                                                          "case",   "if",   "while",    "for",    "switch",
                                                          "sizeof", "do",   "co_return"};
        return kStatements.count(firstWord) == 0;
    }

    std::set<std::string> m_classes;
    std::set<std::string> m_functions;
    std::map<std::string, std::set<std::string>> m_methods;
};

bool IsSourceFile(const fs::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".cpp";
}

// Every source under the folder; at the top of the tree, only the product's: not the builds, nor the tests,
// benchmarks and fuzz targets, where a name the product lost may live on.
CDeclarations DeclarationsUnder(const fs::path& folder, bool productOnly)
{
    static const std::set<std::string> kNotProduct = {"tests", "bench", "fuzz"};
    CDeclarations declarations;
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(folder, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        if (entry->is_directory() && (name.rfind("build", 0) == 0 || name[0] == '.' ||
                                      (productOnly && entry.depth() == 0 && kNotProduct.count(name) != 0)))
        {
            entry.disable_recursion_pending();
            continue;
        }
        if (entry->is_regular_file() && IsSourceFile(entry->path()))
        {
            declarations.AddSource(ReadFile(entry->path()));
        }
    }
    return declarations;
}

// What a path of the README holds: a folder, everything under it; a header or a source, the file with
// its other half beside it ("x.h" with "x.cpp"), where the class and its methods are split.
CDeclarations DeclarationsOfPath(const fs::path& root, const std::string& path)
{
    const fs::path full = root / path;
    if (fs::is_directory(full))
    {
        return DeclarationsUnder(full, false);
    }
    CDeclarations declarations;
    if (!IsSourceFile(full) || !fs::is_regular_file(full))
    {
        return declarations;
    }
    declarations.AddSource(ReadFile(full));
    fs::path other = full;
    other.replace_extension(full.extension() == ".h" ? ".cpp" : ".h");
    if (fs::is_regular_file(other))
    {
        declarations.AddSource(ReadFile(other));
    }
    return declarations;
}

// The walk-throughs' text as code spans and parentheses, each with the plain text before it, and the
// group (parenthesis) it stands in.
struct SWalkItem
{
    enum EKind
    {
        kName,
        kPath,
        kOtherSpan,
        kOpen,
        kClose
    } kind;
    std::string text;
    std::string before;
    // The innermost group around the item, 0 outside any; an opening parenthesis gives its own.
    int group;
};

std::vector<SWalkItem> WalkItems(const std::string& walks)
{
    std::vector<SWalkItem> items;
    std::vector<int> groups{0};
    int lastGroup = 0;
    std::string before;
    for (size_t at = 0; at < walks.size(); ++at)
    {
        const char c = walks[at];
        if (c == '`')
        {
            const size_t close = walks.find('`', at + 1);
            if (close == std::string::npos)
            {
                break;
            }
            const std::string span = walks.substr(at + 1, close - at - 1);
            std::string name;
            std::string path;
            bool called = false;
            const SWalkItem::EKind kind = IsTreePath(span, path)           ? SWalkItem::kPath
                                          : IsNameSpan(span, name, called) ? SWalkItem::kName
                                                                           : SWalkItem::kOtherSpan;
            items.push_back({kind,
                             kind == SWalkItem::kPath   ? path
                             : kind == SWalkItem::kName ? name
                                                        : span,
                             before, groups.back()});
            before.clear();
            at = close;
        }
        else if (c == '(')
        {
            groups.push_back(++lastGroup);
            items.push_back({SWalkItem::kOpen, "(", before, groups.back()});
            before.clear();
        }
        else if (c == ')' && groups.size() > 1)
        {
            items.push_back({SWalkItem::kClose, ")", before, groups.back()});
            groups.pop_back();
            before.clear();
        }
        else
        {
            before += c;
        }
    }
    return items;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\n");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// What may stand between two names of one list: "`A`, `B`", "`A` and `B`".
bool JoinsAList(const std::string& text)
{
    const std::string between = Trimmed(text);
    return between == "," || between == "and" || between == ", and";
}

// The names of a list that ends with items[last], first to last; empty when items[last] is no name.
std::vector<size_t> NameListEndingAt(const std::vector<SWalkItem>& items, size_t last)
{
    std::vector<size_t> names;
    if (items[last].kind != SWalkItem::kName)
    {
        return names;
    }
    names.push_back(last);
    for (size_t at = last; at > 0 && JoinsAList(items[at].before) && items[at - 1].kind == SWalkItem::kName &&
                           items[at - 1].group == items[at].group;
         --at)
    {
        names.insert(names.begin(), at - 1);
    }
    return names;
}

// The names set before the path items[at]: "(`Name`, `path`", "`Name` of `path`", "`Name` (`path`".
std::vector<size_t> NamesBeforePath(const std::vector<SWalkItem>& items, size_t at)
{
    if (at == 0)
    {
        return {};
    }
    const SWalkItem& path = items[at];
    const SWalkItem& previous = items[at - 1];
    const std::string before = Trimmed(path.before);
    if (previous.kind == SWalkItem::kOpen)
    {
        return before.empty() && Trimmed(previous.before).empty() && at >= 2 ? NameListEndingAt(items, at - 2)
                                                                             : std::vector<size_t>{};
    }
    if (previous.group != path.group)
    {
        return {};
    }
    if (before == "of" || before == "in")
    {
        return NameListEndingAt(items, at - 1);
    }
    std::vector<size_t> names =
        JoinsAList(path.before) ? NameListEndingAt(items, at - 1) : std::vector<size_t>{};
    const bool opensGroup = !names.empty() && names.front() > 0 &&
                            items[names.front() - 1].kind == SWalkItem::kOpen &&
                            Trimmed(items[names.front()].before).empty();
    return opensGroup ? names : std::vector<size_t>{};
}

// The names set after the path items[at]: "`path` (`Name`", "`path` (`Name` and `Other`".
std::vector<size_t> NamesAfterPath(const std::vector<SWalkItem>& items, size_t at)
{
    if (at + 2 >= items.size() || items[at + 1].kind != SWalkItem::kOpen ||
        !Trimmed(items[at + 1].before).empty() || items[at + 2].kind != SWalkItem::kName ||
        !Trimmed(items[at + 2].before).empty())
    {
        return {};
    }
    size_t last = at + 2;
    while (last + 1 < items.size() && items[last + 1].kind == SWalkItem::kName &&
           JoinsAList(items[last + 1].before))
    {
        ++last;
    }
    return NameListEndingAt(items, last);
}

// The names the walk-throughs set beside a file, with that file:
// - "(`Name`, `path`)": names that open a parenthesis and run up to the path;
// - "`Name` of `path`", "`Name` and `Other` in `path`";
// - "`Name` (`path`": a parenthesis whose first item is the path, right after the name;
// - "`path` (`Name`": a parenthesis that opens with names, right after the path.
std::vector<std::pair<std::string, std::string>> PinnedNames(const std::string& walks)
{
    const std::vector<SWalkItem> items = WalkItems(walks);
    std::vector<std::pair<std::string, std::string>> pinned;
    for (size_t at = 0; at < items.size(); ++at)
    {
        const SWalkItem& path = items[at];
        if (path.kind != SWalkItem::kPath)
        {
            continue;
        }
        for (const size_t name : NamesBeforePath(items, at))
        {
            pinned.emplace_back(items[name].text, path.text);
        }
        for (const size_t name : NamesAfterPath(items, at))
        {
            pinned.emplace_back(items[name].text, path.text);
        }
    }
    return pinned;
}

// What is wrong with a README's walk-throughs over the tree at root: a name set beside a file that the
// file (with its other half) does not define, and a name of code the product's sources declare nowhere.
struct SWalkCheck
{
    std::vector<std::string> misplaced;
    std::vector<std::string> undeclared;
    size_t pinned = 0;
    size_t named = 0;
};

SWalkCheck CheckWalkThroughs(const std::string& readme, const fs::path& root)
{
    const std::string walks = WalkThroughs(readme);
    SWalkCheck check;
    std::map<std::string, CDeclarations> files;
    for (const auto& [name, path] : PinnedNames(walks))
    {
        ++check.pinned;
        auto file = files.find(path);
        if (file == files.end())
        {
            file = files.emplace(path, DeclarationsOfPath(root, path)).first;
        }
        if (!file->second.IsDeclared(name))
        {
            check.misplaced.push_back(name + " in " + path);
        }
    }
    const CDeclarations product = DeclarationsUnder(root, true);
    for (const std::string& span : CodeSpans(walks))
    {
        std::string name;
        if (IsCodeName(span, name))
        {
            ++check.named;
            if (!product.IsDeclared(name))
            {
                check.undeclared.push_back(name);
            }
        }
    }
    return check;
}

TEST(Readme, EveryFileItNamesExists)
{
    const std::string readme = ReadFile(kSourceDir / "README.md");
    ASSERT_FALSE(readme.empty());
    std::vector<std::string> missing;
    size_t checked = 0;
    for (const std::string& span : CodeSpans(readme))
    {
        std::string path;
        if (IsTreePath(span, path))
        {
            ++checked;
            if (!fs::exists(kSourceDir / path))
            {
                missing.push_back(path);
            }
        }
    }
    // The walk-throughs alone name dozens: a README read wrongly would check nothing.
    EXPECT_GT(checked, 20u);
    EXPECT_TRUE(missing.empty()) << "README.md names files that do not exist: "
                                 << ::testing::PrintToString(missing);
}

TEST(Readme, EveryNameOfItsWalkThroughsIsDefinedWhereItSays)
{
    const SWalkCheck check = CheckWalkThroughs(ReadFile(kSourceDir / "README.md"), kSourceDir);
    // A README read wrongly would check nothing.
    EXPECT_GT(check.pinned, 15u);
    EXPECT_GT(check.named, 20u);
    EXPECT_TRUE(check.misplaced.empty()) << "the README's walk-throughs set names beside files that do not "
                                            "define them: "
                                         << ::testing::PrintToString(check.misplaced);
    EXPECT_TRUE(check.undeclared.empty()) << "the README's walk-throughs name what the product does not "
                                             "declare: "
                                          << ::testing::PrintToString(check.undeclared);
}

// The check on small made-up trees and walk-throughs: each kind of wrong README is caught, and the ways
// the README sets a name beside its file are all read.
TEST(Readme, TheWalkThroughCheckFindsANameAwayFromItsFile)
{
    const CTempFolder tree;
    ASSERT_FALSE(tree.GetPath().empty());
    const auto write = [&](const std::string& path, const std::string& text)
    {
        fs::create_directories((fs::path(tree.GetPath()) / path).parent_path());
        std::ofstream(tree.Join(path)) << text;
    };
    write("app/Window.h", "class CWindow\n{\n    bool Open(int size);\n    void Close() {}\n};\n");
    write("app/Window.cpp", "bool CWindow::Open(int size)\n{\n    return Helper(size) > 0;\n}\n");
    write("app/Helpers.cpp", "int Helper(int x)\n{\n    return x;\n}\nvoid readBlock(char* data) {}\n");
    write("tests/Fixture.cpp", "void OnlyInTests() {}\nint TestHelper(int x) { return x; }\n");
    const struct
    {
        const char* what;
        const char* walk;
        bool misplaced;
        bool undeclared;
    } kCases[] = {
        {"names beside their files",
         "(`CWindow::Open`, `app/Window.cpp`); `Helper` of `app/Helpers.cpp`; `app/Window.h` (`CWindow`); "
         "`CWindow::Close` (`app/Window.cpp`); `Helper` and `readBlock` in `app/Helpers.cpp`; "
         "(`CWindow::Close`, `app/`); `CWindow`, which calls `Helper` (`app/Helpers.cpp`)",
         false, false},
        {"a name beside a file that is not its own", "(`Helper`, `app/Window.cpp`)", true, false},
        {"a method beside the wrong file", "`CWindow::Open` in `app/Helpers.cpp`", true, false},
        {"a class after a file that is not its own", "`app/Helpers.cpp` (`CWindow`)", true, false},
        {"one name of a list beside the wrong file", "`Helper` and `CWindow::Close` of `app/Helpers.cpp`",
         true, false},
        {"a name before a file that does not exist", "`Helper` (`app/Gone.cpp`)", true, false},
        {"a name only the tests declare", "then `OnlyInTests` runs", false, true},
        {"a call only the tests declare", "then `TestHelper()` runs", false, true},
        {"a lower-case name beside the wrong file", "(`readBlock`, `app/Window.cpp`)", true, false},
        {"a lower-case name the file lacks", "`app/Helpers.cpp` (`writeBlock`)", true, false},
        {"a lower-case call declared nowhere", "then `writeBlock()` runs", false, true},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.what);
        const SWalkCheck check = CheckWalkThroughs(
            std::string("# T\n\n## How it runs\n\n") + c.walk + "\n\n## Layout\n", tree.GetPath());
        EXPECT_EQ(!check.misplaced.empty(), c.misplaced) << ::testing::PrintToString(check.misplaced);
        EXPECT_EQ(!check.undeclared.empty(), c.undeclared) << ::testing::PrintToString(check.undeclared);
    }
}

// The reader of declarations is what stands between a renamed function and a README that still names
// it: a name only called, assigned or mentioned in a comment is not declared.
TEST(Readme, ANameCountsAsDeclaredOnlyWhereItIsDeclared)
{
    CDeclarations declarations;
    declarations.AddSource(R"(// OldName(x) was here.
struct ZINDEL_API CWindow : public CBase
{
    bool Open(int size) override;
    void Close() { Release(); }
};
int CWindow::Resize(int width)
{
    const int made = MadeBefore(width);
    if (Checked(width))
    {
        return Answer(made);
    }
    m_window.Tell(width);
}
extern "C" __attribute__((visibility("default"))) int EntryPoint(void* params);
)");
    const struct
    {
        const char* name;
        bool declared;
    } kCases[] = {
        {"CWindow", true},           {"CWindow::Open", true}, {"CWindow::Close", true},
        {"CWindow::Resize", true},   {"Resize", true},        {"EntryPoint", true},
        {"OldName", false},          {"Release", false},      {"MadeBefore", false},
        {"Checked", false},          {"Answer", false},       {"Tell", false},
        {"CWindow::Missing", false}, {"CBase", false},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(declarations.IsDeclared(c.name), c.declared);
    }
}

} // namespace
