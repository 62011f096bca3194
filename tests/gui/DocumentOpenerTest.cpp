// Tests of opening documents: the text reaches the opener as one literal argument, never through a shell.
#include "support/CTempFolder.h"

#include "gui/osx/DocumentOpener.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{

using Zindel::GUI::OSXGUIUtils::OpenDocument;
using Zindel::GUI::OSXGUIUtils::SetDocumentOpener;

// An opener script in a temporary folder that writes its argument count and each argument in brackets
// to "args" beside itself, and exits with a chosen status.
class DocumentOpener : public ::testing::Test
{
protected:
    // Every test writes its opener script and argument file into this folder, so it must exist.
    void SetUp() override { ASSERT_FALSE(m_folder.GetPath().empty()); }
    // Each test points the opener at a script in this fixture's temporary folder, so the opener is
    // reset afterwards.
    void TearDown() override { SetDocumentOpener(nullptr); }

    // The script records the argument count and then each argument in brackets. For one argument
    // x, the file holds "1\n[x]\n". chmod 0700 lets the owner execute the script.
    std::string MakeOpener(const char* name, int exitStatus)
    {
        const std::string path = m_folder.Join(name);
        std::ofstream script(path);
        script << "#!/bin/sh\n"
               << "out='" << m_folder.Join("args") << "'\n"
               << "printf '%s\\n' \"$#\" > \"$out\"\n"
               << "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out\"; done\n"
               << "exit " << exitStatus << "\n";
        script.close();
        chmod(path.c_str(), 0700);
        return path;
    }

    // What the opener received, "<not run>" when it did not run.
    std::string Received() const
    {
        // A missing file means the script never ran.
        std::ifstream file(m_folder.Join("args"));
        if (!file)
        {
            return "<not run>";
        }
        std::ostringstream text;
        text << file.rdbuf();
        // The file is removed after reading, so the next case cannot see stale output from this
        // one.
        std::remove(m_folder.Join("args").c_str());
        return text.str();
    }

    bool Exists(const char* name) const
    {
        struct stat info
        {
        };
        return stat(m_folder.Join(name).c_str(), &info) == 0;
    }

    CTempFolder m_folder;
};

// One pair of surrounding quotes is stripped, but a lone opening quote is kept. Shell syntax must
// arrive verbatim: if a shell ran any case, the touch would create the marker file "pwned".
TEST_F(DocumentOpener, PassesTheTextAsOneLiteralArgument)
{
    SetDocumentOpener(MakeOpener("opener", 0).c_str());
    const std::string marker = m_folder.Join("pwned");
    struct Case
    {
        std::string text;
        std::string argument;
    };
    const Case cases[] = {
        {"/tmp/My Manual.pdf", "/tmp/My Manual.pdf"},
        {"\"/tmp/My Manual.pdf\"", "/tmp/My Manual.pdf"},
        {"\"\"quoted\"\"", "\"quoted\""},
        {"\"only opening", "\"only opening"},
        {"a\" ; touch " + marker + " ; \"b", "a\" ; touch " + marker + " ; \"b"},
        {"$(touch " + marker + ")", "$(touch " + marker + ")"},
        {"`touch " + marker + "`", "`touch " + marker + "`"},
        {"x; touch " + marker, "x; touch " + marker},
        {"https://example.org/?a=1&b=2", "https://example.org/?a=1&b=2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(OpenDocument(c.text.c_str()));
        EXPECT_EQ(Received(), "1\n[" + c.argument + "]\n");
        EXPECT_FALSE(Exists("pwned"));
    }
}

TEST_F(DocumentOpener, AnEmptyTextRunsNothing)
{
    SetDocumentOpener(MakeOpener("opener", 0).c_str());
    // Null, empty, and a quote pair with nothing inside all answer false without starting the
    // opener.
    for (const char* text : {static_cast<const char*>(nullptr), "", "\"\""})
    {
        SCOPED_TRACE(text != nullptr ? text : "<null>");
        EXPECT_FALSE(OpenDocument(text));
        EXPECT_EQ(Received(), "<not run>");
    }
}

TEST_F(DocumentOpener, AnswersFalseWhenTheOpenerFailsOrIsMissing)
{
    // Exit status 3 makes the call answer false even though the script ran and received its
    // argument.
    SetDocumentOpener(MakeOpener("failing", 3).c_str());
    EXPECT_FALSE(OpenDocument("/tmp/file.pdf"));
    EXPECT_EQ(Received(), "1\n[/tmp/file.pdf]\n");

    // An opener path that does not exist also answers false.
    SetDocumentOpener(m_folder.Join("no-such-opener").c_str());
    EXPECT_FALSE(OpenDocument("/tmp/file.pdf"));
}

} // namespace
