// The formula lexers and parsers, hand-written and generated: token forms, tree shapes, and which errors
// reject a formula.
#include "formula/FormulaSyntax.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Math::Formula;

// A tree as text: a parameter as its name, a literal as written, a call as name(args), an operator
// as its token name with its operands.
std::string TreeText(CSyntaxNode node)
{
    // A null node text prints as "<null>" so that a malformed tree still gives a readable string
    // instead of building a std::string from a null pointer.
    const char* text = node.GetText() != nullptr ? node.GetText() : "<null>";
    std::string children;
    // The children are joined with ", " before the switch, so every case below can use the same
    // joined text.
    for (int index = 0; index < node.GetChildCount(); ++index)
    {
        children += (index > 0 ? ", " : "") + TreeText(node.GetChild(index));
    }
    switch (node.GetType())
    {
    case Param:
        // A parameter node whose single child is an identifier prints as that identifier, so "a"
        // shows as a rather than PARAM(a()). Any other shape prints as PARAM(...) so an unexpected
        // tree stays visible.
        return node.GetChildCount() == 1 && node.GetChild(0).GetType() == Ident ? node.GetChild(0).GetText()
                                                                                : "PARAM(" + children + ")";
    case Ident:
        // An identifier node is a call, and it keeps its parentheses even with no arguments: "f()"
        // prints as f(), while a bare name comes through the Param case.
        return node.GetChildCount() == 0 ? std::string(text) + "()"
                                         : std::string(text) + "(" + children + ")";
    case String:
    case Integer:
    case Float:
    case DateTime:
    case Boolean:
        // Literals print exactly as written, with quotes and hashes kept, e.g. 'a', #d# and .5.
        return text;
    default:
        // Operators print as their token name around their operands, e.g. "1 + 2 * 3" gives
        // PLUS(1, MULT(2, 3)).
        return std::string(GetTokenName(node.GetType())) + "(" + children + ")";
    }
}

// Builds the space-separated names of the visible tokens. Hidden-channel white space is skipped,
// so "a b" gives "IDENT IDENT".
std::string TypesOf(const std::vector<CToken>& tokens)
{
    std::string types;
    for (const CToken& token : tokens)
    {
        if (token.channel != kHiddenChannel)
        {
            types += (types.empty() ? "" : " ") + std::string(GetTokenName(token.type));
        }
    }
    return types;
}

// One recogniser: its lexer alone, and a whole parse.
struct CRecognizer
{
    // Used as the suffix of each instantiated test's name.
    const char* name;
    // Runs only the lexer, returning the tokens and a count of lexical errors.
    CLexResult (*lex)(const char*);
    // Runs a whole parse and returns it as the common base, so one test body can check both
    // recognisers.
    std::unique_ptr<CParseResult> (*parse)(const char*);
};

// A captureless lambda converts to the plain function pointer that the struct holds.
const CRecognizer kHandWritten{"HandWritten", &Lex, [](const char* text) -> std::unique_ptr<CParseResult> {
                                   return std::make_unique<CFormulaParse>(text);
                               }};
const CRecognizer kGenerated{"Generated", &LexGenerated,
                             [](const char* text) -> std::unique_ptr<CParseResult>
                             { return std::make_unique<CGeneratedFormulaParse>(text); }};

// Every TEST_P below runs once against each recogniser.
class FormulaGrammar : public testing::TestWithParam<CRecognizer>
{
protected:
    static CLexResult LexText(const char* text) { return GetParam().lex(text); }
    static std::unique_ptr<CParseResult> Parse(const char* text) { return GetParam().parse(text); }
};

// The empty prefix and the name generator give suites named like FormulaGrammar/...HandWritten and
// ...Generated.
INSTANTIATE_TEST_SUITE_P(, FormulaGrammar, testing::Values(kHandWritten, kGenerated),
                         [](const testing::TestParamInfo<CRecognizer>& info) { return info.param.name; });

TEST(FormulaTokens, TypesAndTheirNamesFollowTheVocabulary)
{
    // Indexed by token type, so names[t] must be the name of type t in both tables.
    const char* const names[] = {"<invalid>",     "<EOR>",    "<DOWN>",    "<UP>",
                                 "PARAM",         "NEGATE",   "STRING",    "OR",
                                 "AND",           "EQUALS",   "NOTEQUALS", "LTH",
                                 "LTEQ",          "GT",       "GTEQ",      "PLUS",
                                 "MINUS",         "MULT",     "DIV",       "MOD",
                                 "POW",           "NOT",      "INTEGER",   "FLOAT",
                                 "DATETIME",      "BOOLEAN",  "IDENT",     "EscapeSequence",
                                 "UnicodeEscape", "HexDigit", "WS",        "'('",
                                 "')'",           "','"};
    for (int type = 0; type < static_cast<int>(std::size(names)); ++type)
    {
        EXPECT_STREQ(names[type], GetTokenName(type)) << type;
        EXPECT_STREQ(names[type], GetGeneratedTokenName(type)) << type;
    }
    // Comma is the last type in the table, so one past it and -1 are both out of range and get
    // nullptr.
    EXPECT_EQ(nullptr, GetTokenName(Comma + 1));
    EXPECT_EQ(nullptr, GetTokenName(-1));
}

TEST_P(FormulaGrammar, LexerChoosesTheLongestTokenAndKeywordsOnlyAsWholeWords)
{
    const struct
    {
        const char* text;
        const char* types;
    } cases[] = {
        {"order", "IDENT"},
        {"true1", "IDENT"},
        {"or.x", "IDENT"},
        {"and_x", "IDENT"},
        {"notes", "IDENT"},
        {"or(", "OR '('"},
        {"True OR NOT", "IDENT IDENT IDENT"},
        {"x1.gain $v _a", "IDENT IDENT IDENT"},
        {"true false", "BOOLEAN BOOLEAN"},
        {"a or b || c and d && e", "IDENT OR IDENT OR IDENT AND IDENT AND IDENT"},
        {"< <= <> > >= = == != !", "LTH LTEQ NOTEQUALS GT GTEQ EQUALS EQUALS NOTEQUALS NOT"},
        {"+-*/%^", "PLUS MINUS MULT DIV MOD POW"},
        {"12 .5 3.25", "INTEGER FLOAT FLOAT"},
        {"1e5", "INTEGER IDENT"},
        {"#2024-01-01 12:00#", "DATETIME"},
        {"'a' (,)", "STRING '(' ',' ')'"},
    };
    for (const auto& c : cases)
    {
        // Names the failing text in the failure message, since every case runs in one test.
        SCOPED_TRACE(c.text);
        const CLexResult result = LexText(c.text);
        EXPECT_EQ(0, result.lexicalErrors);
        EXPECT_EQ(c.types, TypesOf(result.tokens));
    }
}

TEST_P(FormulaGrammar, EachWhiteSpaceCharacterIsOneHiddenToken)
{
    const CLexResult result = LexText("a \t\n\f\rb");
    // The seven tokens are a, five single-character white-space tokens at indices 1 to 5, and b.
    ASSERT_EQ(7u, result.tokens.size());
    for (size_t index = 1; index < 6; ++index)
    {
        EXPECT_EQ(WhiteSpace, result.tokens[index].type);
        EXPECT_EQ(kHiddenChannel, result.tokens[index].channel);
        EXPECT_EQ(1u, result.tokens[index].text.size());
    }
    EXPECT_EQ(0, result.lexicalErrors);
    // A vertical tab is not white space, so it counts as one lexical error.
    EXPECT_EQ(1, LexText("a\vb").lexicalErrors) << "vertical tab is not white space";
}

TEST_P(FormulaGrammar, TokenTextsAreExactlyWhatWasWritten)
{
    // The tokens are STRING, WS, DATETIME, WS, OR and WS. The trailing double quote is the one
    // lexical error.
    const CLexResult result = LexText("'it\\'s' #d# || \"");
    // This guard keeps the reads of index 4 inside the vector.
    ASSERT_GE(result.tokens.size(), 5u);
    EXPECT_EQ(String, result.tokens[0].type);
    // The token text keeps its quotes and the escaping backslash, and is not unescaped.
    EXPECT_EQ("'it\\'s'", result.tokens[0].text);
    EXPECT_EQ("#d#", result.tokens[2].text);
    EXPECT_EQ("||", result.tokens[4].text);
    EXPECT_EQ(1, result.lexicalErrors);
}

TEST_P(FormulaGrammar, BrokenTokensAreLexicalErrors)
{
    const char* const texts[] = {
        "'a\\qb'", "'a\\b'", "'\\u12g4'", "'tab\there'", "5.",
        "a | b",   "a & b",  "\"",        ";",           ":",
        "?",       "@",      "[",         "]",           "{",
        "}",       "~",      "`",         "\\",          "\v",
        "\x01",    "\x7f",   "\xe9",      "\xff",        "'unterminated",
        "#open",
    };
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        EXPECT_GE(LexText(text).lexicalErrors, 1);
    }
}

TEST_P(FormulaGrammar, ValidStringEscapesAreOneToken)
{
    const char* const texts[] = {"'\\''", "'\\\\'", "'\\n\\r\\t'", "'\\u00aF'", "'~ok; \xe9'"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        const CLexResult result = LexText(text);
        EXPECT_EQ(0, result.lexicalErrors);
        // ASSERT stops this case before tokens[0] could be read from an empty vector.
        ASSERT_EQ(1u, result.tokens.size());
        EXPECT_EQ(String, result.tokens[0].type);
        EXPECT_EQ(text, result.tokens[0].text);
    }
}

TEST_P(FormulaGrammar, TreesFollowPrecedenceAndLeftAssociativity)
{
    const struct
    {
        const char* text;
        const char* tree;
    } cases[] = {
        {"1 + 2 * 3", "PLUS(1, MULT(2, 3))"},
        {"(1 + 2) * 3", "MULT(PLUS(1, 2), 3)"},
        {"a-b-c", "MINUS(MINUS(a, b), c)"},
        {"2^3^2", "POW(POW(2, 3), 2)"},
        {"-x^2", "POW(NEGATE(x), 2)"},
        {"2^-1", "POW(2, NEGATE(1))"},
        {"a--b", "MINUS(a, NEGATE(b))"},
        {"-(-x)", "NEGATE(NEGATE(x))"},
        {"not (not x)", "NOT(NOT(x))"},
        {"!a == b", "EQUALS(NOT(a), b)"},
        {"a = b", "EQUALS(a, b)"},
        {"a == b", "EQUALS(a, b)"},
        {"a <> b", "NOTEQUALS(a, b)"},
        {"a != b", "NOTEQUALS(a, b)"},
        {"a or b", "OR(a, b)"},
        {"a || b && c", "OR(a, AND(b, c))"},
        {"a < b == c >= d", "EQUALS(LTH(a, b), GTEQ(c, d))"},
        {"a % b / c", "DIV(MOD(a, b), c)"},
        {"max(1, x)", "max(1, x)"},
        {"f()", "f()"},
        {"f(g(1), -2, 'a', #d#, true)", "f(g(1), NEGATE(2), 'a', #d#, true)"},
        {".5", ".5"},
        {"x1.gain + $v", "PLUS(x1.gain, $v)"},
        {"  a\n*\t(b\r\n+ c)\f", "MULT(a, PLUS(b, c))"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto parsed = Parse(c.text);
        // The reference stays valid only while parsed owns the result.
        const CParseResult& parse = *parsed;
        ASSERT_TRUE(parse.Succeeded());
        EXPECT_EQ(0, parse.GetLexicalErrorCount());
        EXPECT_EQ(c.tree, TreeText(parse.GetTree()));
    }
}

TEST_P(FormulaGrammar, NodesKeepTheirOwnTextsAndTypes)
{
    const struct
    {
        const char* text;
        int type;
        const char* nodeText;
    } cases[] = {
        {"a = b", Equals, "="},   {"a == b", Equals, "=="},    {"a || b", Or, "||"}, {"a or b", Or, "or"},
        {"-a", Negate, "NEGATE"}, {"a", Param, "PARAM"},       {".5", Float, ".5"},  {"7", Integer, "7"},
        {"not a", Not, "not"},    {"a <> b", NotEquals, "<>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto parsed = Parse(c.text);
        const CParseResult& parse = *parsed;
        ASSERT_TRUE(parse.Succeeded());
        EXPECT_EQ(c.type, parse.GetTree().GetType());
        EXPECT_STREQ(c.nodeText, parse.GetTree().GetText());
    }
}

TEST_P(FormulaGrammar, MalformedFormulasAreSyntaxErrors)
{
    // A unary operator cannot follow another directly, so "--x", "not not x" and "-!x" fail
    // although "-(-x)" parses. "1e5" fails because it lexes as INTEGER IDENT, two operands in a
    // row. Empty and blank texts also fail.
    const char* const texts[] = {"--x",  "not not x", "-!x", "1e5", "1.5e3", "f(1,)", "f(,1)", "x y",  "x 5",
                                 "x !y", "x)",        "",    "   ", "(1",    "1 +",   "* 2",   "1 ? 2"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        const auto parsed = Parse(text);
        const CParseResult& parse = *parsed;
        // IsParsed is true here because the parse ran, unlike the null or over-nested texts, which
        // are never parsed.
        EXPECT_TRUE(parse.IsParsed());
        EXPECT_FALSE(parse.Succeeded());
        EXPECT_GE(parse.GetSyntaxErrorCount(), 1);
    }
}

TEST_P(FormulaGrammar, OnlySyntaxErrorsRejectAFormula)
{
    const struct
    {
        const char* text;
        const char* tree;
    } cases[] = {
        {"2?", "2"},
        {"1 + 2 @", "PLUS(1, 2)"},
        {"a + 'unterminated + b", "<rejected>"},
        {"a + b 'unterminated + c", "PLUS(a, b)"},
        {"x\xe9", "x"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto parsed = Parse(c.text);
        const CParseResult& parse = *parsed;
        EXPECT_GE(parse.GetLexicalErrorCount(), 1);
        EXPECT_EQ(c.tree, parse.Succeeded() ? TreeText(parse.GetTree()) : "<rejected>");
    }
}

TEST_P(FormulaGrammar, NullAndOverNestedTextsAreNotParsed)
{
    // A null text is refused before parsing, so the result reports IsParsed false.
    EXPECT_FALSE(Parse(nullptr)->IsParsed());
    // One bracket past kMaxNesting is refused before parsing, while exactly kMaxNesting still
    // parses.
    const std::string deep = std::string(kMaxNesting + 1, '(') + "1" + std::string(kMaxNesting + 1, ')');
    EXPECT_EQ(kMaxNesting + 1, GetNestingDepth(deep.c_str()));
    EXPECT_FALSE(Parse(deep.c_str())->IsParsed());
    const std::string limit = std::string(kMaxNesting, '(') + "1" + std::string(kMaxNesting, ')');
    EXPECT_TRUE(Parse(limit.c_str())->Succeeded());
}

TEST(FormulaNesting, IsCountedOutsideLiteralsOnly)
{
    const struct
    {
        const char* text;
        int depth;
    } cases[] = {
        {"", 0},      {"((a)(b))", 2}, {"'((('", 0}, {"'\\'(('", 0},   {"#((#(", 1},
        {"(')')", 1}, {"'(((", 0},     {"))((", 2},  {"f(g(h()))", 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.depth, GetNestingDepth(c.text));
    }
}

std::string Describe(const CLexResult& result)
{
    // Every token is listed with its type and text, hidden ones included, so the recognisers must
    // agree on white space and token text as well as on types.
    std::string text = std::to_string(result.lexicalErrors) + " errors:";
    for (const CToken& token : result.tokens)
    {
        text += " " + std::string(GetTokenName(token.type)) + "[" + token.text + "]";
    }
    return text;
}

std::string Describe(const CParseResult& parse)
{
    // A rejected parse shows as "<rejected>", so the recognisers must agree on the verdict before
    // any tree is compared.
    return parse.Succeeded() ? TreeText(parse.GetTree()) : "<rejected>";
}

// Random texts from pieces of the language and of broken tokens: the hand-written recogniser gives the
// generated one's tokens, lexical errors, verdict and tree.
TEST(FormulaRecognizers, AgreeOnRandomTexts)
{
    // Broken pieces such as "5.", "|", "\v", "'\\q'" and a lone quote are included, so the error
    // paths are compared as well as the valid forms.
    const char* const pieces[] = {
        "a",   "x1.b",     "$v",        "_",       "or",    "and",  "not", "true", "false", "order", "True",
        "1",   "42",       ".5",        "3.25",    "5.",    ".",    "e5",  "(",    ")",     ",",     "+",
        "-",   "*",        "/",         "%",       "^",     "!",    "=",   "==",   "!=",    "<>",    "<",
        "<=",  ">",        ">=",        "||",      "&&",    "|",    "&",   " ",    "\t",    "\n",    "\v",
        "'s'", "'it\\'s'", "'\\u00aF'", "'\\u0g'", "'\\q'", "'",    "#d#", "#",    "?",     "@",     ";",
        "\"",  "\xe9",     "\x01",      "f(",      "max(",  "sin(",
    };
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(20261212);
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
    // Each text joins between one and nine pieces.
    std::uniform_int_distribution<int> length(1, 9);
#if defined(__SANITIZE_THREAD__)
    // Fewer under the thread checker, which slows the generated runtime's large pools down most.
    constexpr int kRounds = 50;
#else
    constexpr int kRounds = 500;
#endif
    for (int round = 0; round < kRounds; ++round)
    {
        std::string text;
        for (int count = length(random); count > 0; --count)
        {
            text += pieces[piece(random)];
        }
        SCOPED_TRACE(text);
        // The generated recogniser's result is the expected value, and the hand-written one is the
        // value tested.
        EXPECT_EQ(Describe(LexGenerated(text.c_str())), Describe(Lex(text.c_str())));
        // Temporaries of both concrete parse types bind to Describe's const CParseResult& and live
        // until the end of the full expression.
        EXPECT_EQ(Describe(CGeneratedFormulaParse(text.c_str())), Describe(CFormulaParse(text.c_str())));
    }
}

} // namespace
