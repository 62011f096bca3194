// The README stays true: the files it names exist, and the functions and classes its walk-throughs name
// are declared somewhere in the sources.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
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

// A function or class of ours, maybe qualified ("CHalvex::ProcessPair"), maybe with "()". Skin element
// names (all capitals) and lower-case words (attributes, commands) are not.
bool IsCodeName(std::string span, std::string& name)
{
    if (span.size() > 2 && span.compare(span.size() - 2, 2, "()") == 0)
    {
        span.resize(span.size() - 2);
    }
    if (span.empty() || !std::isupper(static_cast<unsigned char>(span[0])))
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

CDeclarations DeclarationsOfTree()
{
    CDeclarations declarations;
    for (auto entry = fs::recursive_directory_iterator(kSourceDir);
         entry != fs::recursive_directory_iterator(); ++entry)
    {
        const std::string name = entry->path().filename().string();
        if (entry->is_directory() && (name.rfind("build", 0) == 0 || name[0] == '.'))
        {
            entry.disable_recursion_pending();
            continue;
        }
        const std::string extension = entry->path().extension().string();
        if (entry->is_regular_file() && (extension == ".h" || extension == ".cpp"))
        {
            declarations.AddSource(ReadFile(entry->path()));
        }
    }
    return declarations;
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

TEST(Readme, EveryFunctionAndClassOfItsWalkThroughsIsDeclared)
{
    const std::string walks = WalkThroughs(ReadFile(kSourceDir / "README.md"));
    const CDeclarations declarations = DeclarationsOfTree();
    std::vector<std::string> missing;
    size_t checked = 0;
    for (const std::string& span : CodeSpans(walks))
    {
        std::string name;
        if (IsCodeName(span, name))
        {
            ++checked;
            if (!declarations.IsDeclared(name))
            {
                missing.push_back(name);
            }
        }
    }
    EXPECT_GT(checked, 20u);
    EXPECT_TRUE(missing.empty()) << "the README's walk-throughs name what the sources do not declare: "
                                 << ::testing::PrintToString(missing);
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
