// The formula lexers and parsers: token types, syntax trees and one parse of a text.
#pragma once

#include <string>
#include <vector>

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
// Texts whose parentheses nest deeper are not parsed. The parser and the builders keep their own
// stacks, and a built formula is evaluated and destroyed without a stack frame per object, so this
// depth, with every level of the grammar inside each pair of parentheses, compiles, evaluates and is
// destroyed on the 512 KB stack of a secondary thread. Copying a formula still takes a stack frame per
// object.
constexpr int kMaxNesting = 256;

// The name of a token type as the recogniser's token-name table holds it ("PLUS", "'('"); null outside
// 0 to Comma.
const char* GetTokenName(int type);

// The same from the generated recogniser's own table, for comparison.
const char* GetGeneratedTokenName(int type);

// The deepest nesting of parentheses outside string and date literals.
int GetNestingDepth(const char* text);

// The nodes of one parse, in one array; a node's children are indexes into it.
class CSyntaxTree
{
public:
    struct CNode
    {
        int type;
        std::string text;
        std::vector<int> children;
    };

    int Add(int type, std::string text);
    void AddChild(int parent, int child) { m_nodes[static_cast<size_t>(parent)].children.push_back(child); }
    const CNode& GetNode(int index) const { return m_nodes[static_cast<size_t>(index)]; }
    int GetCount() const { return static_cast<int>(m_nodes.size()); }
    void Clear() { m_nodes.clear(); }

private:
    std::vector<CNode> m_nodes;
};

// A node of a parse's syntax tree: a token type, a text and ordered children; valid while its parse
// lives. A null node has type 0, no children and no text.
class CSyntaxNode
{
public:
    CSyntaxNode() = default;
    CSyntaxNode(const CSyntaxTree* tree, int index) : m_tree(tree), m_index(index) {}

    bool IsNull() const { return m_tree == nullptr; }
    int GetType() const { return m_tree != nullptr ? Get().type : 0; }
    int GetChildCount() const { return m_tree != nullptr ? static_cast<int>(Get().children.size()) : 0; }
    // A null node for an index outside 0..count - 1.
    CSyntaxNode GetChild(int index) const
    {
        if (index < 0 || index >= GetChildCount())
        {
            return CSyntaxNode();
        }
        return CSyntaxNode(m_tree, Get().children[static_cast<size_t>(index)]);
    }
    // The token's text as written, or "PARAM" / "NEGATE"; null for a null node.
    const char* GetText() const { return m_tree != nullptr ? Get().text.c_str() : nullptr; }

private:
    const CSyntaxTree::CNode& Get() const { return m_tree->GetNode(m_index); }

    const CSyntaxTree* m_tree = nullptr;
    int m_index = 0;
};

// One token as the lexer made it.
struct CToken
{
    int type;
    int channel;
    std::string text;
};

// Every token of a text up to its end, hidden ones included, and the lexical errors met on the way. A
// broken token is dropped: the lexer skips the character at which it broke (one more when a fixed
// character was expected there) and goes on.
struct CLexResult
{
    std::vector<CToken> tokens;
    int lexicalErrors = 0;
};

// What one parse of a formula text gave.
class CParseResult
{
public:
    bool IsParsed() const { return m_parsed; }
    // The only verdict: a parse without syntax errors can be built. Lexical errors alone do not count.
    bool Succeeded() const { return m_parsed && m_syntaxErrors == 0; }
    int GetSyntaxErrorCount() const { return m_syntaxErrors; }
    int GetLexicalErrorCount() const { return m_lexicalErrors; }
    // The tree of the entry rule; a null node when nothing was parsed or the parse failed.
    CSyntaxNode GetTree() const { return Succeeded() ? CSyntaxNode(&m_tree, m_root) : CSyntaxNode(); }

protected:
    CSyntaxTree m_tree;
    int m_root = 0;
    bool m_parsed = false;
    int m_syntaxErrors = 0;
    int m_lexicalErrors = 0;
};

// The compiler's recogniser, written by hand after Formula.g: the same tokens, rules and trees, without
// the generated runtime's per-parse pools (about a megabyte cleared per parse). A null text, or one
// nested deeper than kMaxNesting, is not parsed. Nothing is reported anywhere.
CLexResult Lex(const char* text);
class CFormulaParse : public CParseResult
{
public:
    explicit CFormulaParse(const char* text);
};

// The recogniser generated from Formula.g, the reference that the hand-written one is tested against.
// Its runtime objects are created and run by the constructor and freed, in the order parser, token
// stream, lexer, input stream, before it returns; the tree is copied out first. Diagnostics are dropped.
CLexResult LexGenerated(const char* text);
class CGeneratedFormulaParse : public CParseResult
{
public:
    explicit CGeneratedFormulaParse(const char* text);
};

} // namespace Zindel::Math::Formula
