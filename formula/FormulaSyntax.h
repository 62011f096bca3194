// The formula lexer and parser behind a small interface: token types, syntax-tree nodes and one parse.
#pragma once

#include <string>
#include <vector>

// The runtime's and the generated recogniser's types, kept out of every header: their headers define
// every token name as a macro.
struct ANTLR3_BASE_TREE_struct;
struct ANTLR3_INPUT_STREAM_struct;
struct ANTLR3_COMMON_TOKEN_STREAM_struct;
struct FormulaLexer_Ctx_struct;
struct FormulaParser_Ctx_struct;

namespace Zindel::Math::Formula
{

// The token and node types the builders see. 0 to 3 are the runtime's own.
enum EToken : int
{
    Param = 4,
    Negate,
    String,
    Or,
    And,
    Equals,
    NotEquals,
    LowerThan,
    LowerThanEqual,
    GreaterThan,
    GreaterThanEqual,
    Plus,
    Minus,
    Mult,
    Div,
    Mod,
    Pow,
    Not,
    Integer,
    Float,
    DateTime,
    Boolean,
    Ident,
    EscapeFragment,
    UnicodeEscapeFragment,
    HexDigitFragment,
    WhiteSpace,
    OpenParenthesis,
    CloseParenthesis,
    Comma,
};

// The channel of white space, which the parser never sees.
constexpr int kHiddenChannel = 99;
// The token stream's initial room.
constexpr unsigned kTokenStreamSizeHint = 1025;
// Texts whose parentheses nest deeper are not parsed: the recursive parser and the builders use stack
// in proportion to the nesting.
constexpr int kMaxNesting = 256;

// The name of a token type as the recogniser's token-name table holds it ("PLUS", "'('"); null outside
// 0 to Comma.
const char* GetTokenName(int type);

// The deepest nesting of parentheses outside string and date literals.
int GetNestingDepth(const char* text);

// A node of a parse's syntax tree; valid while its parse lives. A null node has type 0, no children
// and no text.
class CSyntaxNode
{
public:
    explicit CSyntaxNode(ANTLR3_BASE_TREE_struct* tree = nullptr) : m_tree(tree) {}

    bool IsNull() const { return m_tree == nullptr; }
    int GetType() const;
    int GetChildCount() const;
    // A null node for an index outside 0..count - 1.
    CSyntaxNode GetChild(int index) const;
    // The token's text as written, or "PARAM" / "NEGATE"; null when the node has none.
    const char* GetText() const;

private:
    ANTLR3_BASE_TREE_struct* m_tree;
};

// One token as the lexer made it.
struct CToken
{
    int type;
    int channel;
    std::string text;
};

// The lexer alone over a text: every token up to the end, hidden ones included.
struct CLexResult
{
    std::vector<CToken> tokens;
    int lexicalErrors = 0;
};
CLexResult Lex(const char* text);

// One parse of a formula text: input stream, lexer, token stream and parser, created and run by the
// constructor, freed by the destructor in the order parser, token stream, lexer, input stream. The
// recogniser's diagnostics are dropped: no caller reads them, and the compiler logs nothing.
class CFormulaParse
{
public:
    // A null text, or one nested deeper than kMaxNesting, is not parsed.
    explicit CFormulaParse(const char* text);
    ~CFormulaParse();
    CFormulaParse(const CFormulaParse&) = delete;
    CFormulaParse& operator=(const CFormulaParse&) = delete;

    bool IsParsed() const { return m_parser != nullptr; }
    // The only verdict: a parse without syntax errors can be built. Lexical errors alone do not count.
    bool Succeeded() const { return IsParsed() && m_syntaxErrors == 0; }
    int GetSyntaxErrorCount() const { return m_syntaxErrors; }
    int GetLexicalErrorCount() const;
    // The tree of the entry rule; a null node when nothing was parsed.
    CSyntaxNode GetTree() const { return CSyntaxNode(m_tree); }

private:
    ANTLR3_INPUT_STREAM_struct* m_input = nullptr;
    FormulaLexer_Ctx_struct* m_lexer = nullptr;
    ANTLR3_COMMON_TOKEN_STREAM_struct* m_tokens = nullptr;
    FormulaParser_Ctx_struct* m_parser = nullptr;
    ANTLR3_BASE_TREE_struct* m_tree = nullptr;
    int m_syntaxErrors = 0;
};

} // namespace Zindel::Math::Formula
