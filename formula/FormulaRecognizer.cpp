// The hand-written formula lexer and parser, and what both recognisers share: token names, the nesting
// check and the syntax tree.
#include "formula/FormulaSyntax.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace Zindel::Math::Formula
{

namespace
{

const char* const kTokenNames[] = {
    "<invalid>",     "<EOR>",    "<DOWN>",    "<UP>",
    "PARAM",         "NEGATE",   "STRING",    "OR",
    "AND",           "EQUALS",   "NOTEQUALS", "LTH",
    "LTEQ",          "GT",       "GTEQ",      "PLUS",
    "MINUS",         "MULT",     "DIV",       "MOD",
    "POW",           "NOT",      "INTEGER",   "FLOAT",
    "DATETIME",      "BOOLEAN",  "IDENT",     "EscapeSequence",
    "UnicodeEscape", "HexDigit", "WS",        "'('",
    "')'",           "','",
};
static_assert(std::size(kTokenNames) == Comma + 1);

// Skips a literal that starts at text[start] (an apostrophe or "#") and returns the position after its
// end, or of the terminator when it is not closed: parentheses inside literals do not nest.
int SkipLiteral(const char* text, int start)
{
    const char close = text[start];
    int position = start + 1;
    while (text[position] != '\0' && text[position] != close)
    {
        position += close == '\'' && text[position] == '\\' && text[position + 1] != '\0' ? 2 : 1;
    }
    return text[position] == '\0' ? position : position + 1;
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(unsigned char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsIdentifierStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}

bool IsIdentifierPart(unsigned char c)
{
    return IsIdentifierStart(c) || IsDigit(c) || c == '.';
}

bool IsWhiteSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// The lexer over a NUL-terminated text, one token per call.
class CLexer
{
public:
    explicit CLexer(const char* text) : m_text(text) {}

    // The next token; false at the end. A broken token counts one error, is skipped and the next one is
    // tried.
    bool Next(CToken& token)
    {
        while (At(m_position) != '\0')
        {
            int type = 0;
            const int end = Scan(type);
            if (type != 0)
            {
                token.type = type;
                token.channel = type == WhiteSpace ? kHiddenChannel : 0;
                token.text.assign(m_text + m_position, static_cast<size_t>(end - m_position));
                m_position = end;
                return true;
            }
            ++m_errors;
            m_position = end;
        }
        return false;
    }

    int GetErrorCount() const { return m_errors; }

private:
    unsigned char At(int position) const { return static_cast<unsigned char>(m_text[position]); }

    // Where a broken token leaves the input: past the character at which it broke, and one more when a
    // fixed character was expected there (the end of the text stays the end).
    int Broken(int position, bool fixed) const
    {
        int skipped = position;
        for (int count = 0; count < (fixed ? 2 : 1) && At(skipped) != '\0'; ++count)
        {
            ++skipped;
        }
        return skipped;
    }

    bool StartsWithWord(const char* word) const
    {
        const size_t length = std::strlen(word);
        return std::strncmp(m_text + m_position, word, length) == 0 &&
               !IsIdentifierPart(At(m_position + static_cast<int>(length)));
    }

    // The end of the token at the current position and its type; type 0 for a broken token, whose end is
    // then where scanning resumes.
    int Scan(int& type) const
    {
        const int p = m_position;
        const unsigned char c = At(p);
        const unsigned char next = At(p + 1);
        const auto one = [&type, p](int found)
        {
            type = found;
            return p + 1;
        };
        const auto two = [&type, p](int found)
        {
            type = found;
            return p + 2;
        };
        switch (c)
        {
        case '(':
            return one(OpenParenthesis);
        case ')':
            return one(CloseParenthesis);
        case ',':
            return one(Comma);
        case '|':
            return next == '|' ? two(Or) : Broken(p + 1, true);
        case '&':
            return next == '&' ? two(And) : Broken(p + 1, true);
        case '=':
            return next == '=' ? two(Equals) : one(Equals);
        case '!':
            return next == '=' ? two(NotEquals) : one(Not);
        case '<':
            return next == '>' ? two(NotEquals) : next == '=' ? two(LowerThanEqual) : one(LowerThan);
        case '>':
            return next == '=' ? two(GreaterThanEqual) : one(GreaterThan);
        case '+':
            return one(Plus);
        case '-':
            return one(Minus);
        case '*':
            return one(Mult);
        case '/':
            return one(Div);
        case '%':
            return one(Mod);
        case '^':
            return one(Pow);
        case '\'':
            return ScanString(type);
        case '#':
            return ScanDate(type);
        default:
            break;
        }
        if (IsDigit(c) || c == '.')
        {
            return ScanNumber(type);
        }
        if (IsWhiteSpace(c))
        {
            return one(WhiteSpace);
        }
        const struct
        {
            const char* word;
            int type;
        } keywords[] = {{"or", Or}, {"and", And}, {"not", Not}, {"true", Boolean}, {"false", Boolean}};
        for (const auto& keyword : keywords)
        {
            if (StartsWithWord(keyword.word))
            {
                type = keyword.type;
                return p + static_cast<int>(std::strlen(keyword.word));
            }
        }
        if (IsIdentifierStart(c))
        {
            int end = p + 1;
            while (IsIdentifierPart(At(end)))
            {
                ++end;
            }
            type = Ident;
            return end;
        }
        // A character that starts no token.
        return Broken(p, false);
    }

    int ScanNumber(int& type) const
    {
        int end = m_position;
        while (IsDigit(At(end)))
        {
            ++end;
        }
        if (At(end) != '.')
        {
            type = Integer;
            return end;
        }
        ++end;
        if (!IsDigit(At(end)))
        {
            return Broken(end, false);
        }
        while (IsDigit(At(end)))
        {
            ++end;
        }
        type = Float;
        return end;
    }

    int ScanString(int& type) const
    {
        int end = m_position + 1;
        for (;;)
        {
            const unsigned char c = At(end);
            if (c == '\'')
            {
                type = String;
                return end + 1;
            }
            if (c == '\\')
            {
                const unsigned char escaped = At(end + 1);
                if (escaped == 'u')
                {
                    for (int digit = end + 2; digit < end + 6; ++digit)
                    {
                        if (!IsHexDigit(At(digit)))
                        {
                            // A digit is matched from a set, which skips like a fixed character.
                            return Broken(digit, true);
                        }
                    }
                    end += 6;
                }
                else if (escaped == '\'' || escaped == '\\' || escaped == 'n' || escaped == 'r' ||
                         escaped == 't')
                {
                    end += 2;
                }
                else
                {
                    return Broken(end + 1, false);
                }
            }
            else if (c >= 32)
            {
                ++end;
            }
            else
            {
                // A control character, or the end: the closing apostrophe was expected here.
                return Broken(end, true);
            }
        }
    }

    int ScanDate(int& type) const
    {
        int end = m_position + 1;
        while (At(end) != '\0' && At(end) != '#')
        {
            ++end;
        }
        if (At(end) != '#')
        {
            return Broken(end, true);
        }
        type = DateTime;
        return end + 1;
    }

    const char* m_text;
    int m_position = 0;
    int m_errors = 0;
};

// The parser over the visible tokens, without a stack frame per level: the operands and operators of
// every open parenthesis and argument list wait on the parser's own stacks, so a text nested as deep as
// kMaxNesting parses on a secondary thread's small stack. The operators of one level are combined by
// precedence, each left-associative, giving the trees of the grammar's rules: an operator node over its
// left and right operands, a prefix operator over the primary it stands before, a call over its
// arguments. The first syntax error ends the parse: any error rejects the formula, so nothing is gained
// by recovering.
class CParser
{
public:
    CParser(const std::vector<CToken>& tokens, CSyntaxTree& tree) : m_tokens(tokens), m_tree(tree) {}

    // The root, or -1 on a syntax error.
    int ParseFormula()
    {
        m_groups.push_back({-1, -1, 0, 0});
        for (;;)
        {
            int unary = -1;
            const int operand = Operand(unary);
            if (operand == kOpened)
            {
                continue;
            }
            if (operand < 0)
            {
                return -1;
            }
            PushOperand(operand, unary);
            // Operators, and the groups that the tokens after them close.
            for (;;)
            {
                const int level = GetLevel(Peek());
                if (level >= 0)
                {
                    Reduce(level);
                    m_operators.push_back({TakeLeaf(), level});
                    break;
                }
                Reduce(0);
                const int result = m_operands.back();
                m_operands.pop_back();
                const CGroup group = m_groups.back();
                if (m_groups.size() == 1)
                {
                    return Peek() == 0 ? result : -1;
                }
                if (group.call < 0)
                {
                    if (Peek() != CloseParenthesis)
                    {
                        return -1;
                    }
                    Skip();
                    m_groups.pop_back();
                    PushOperand(result, group.unary);
                    continue;
                }
                m_tree.AddChild(group.call, result);
                if (Peek() == Comma)
                {
                    Skip();
                    break;
                }
                if (Peek() != CloseParenthesis)
                {
                    return -1;
                }
                Skip();
                m_groups.pop_back();
                PushOperand(group.call, group.unary);
            }
        }
    }

private:
    // What Operand gives when it opened a group instead of reading a whole operand.
    static constexpr int kOpened = -2;

    // An open parenthesis or argument list: the call whose arguments it holds (-1 for a parenthesis),
    // the prefix operator waiting for it (-1 for none), and where its operands and operators start.
    struct CGroup
    {
        int call;
        int unary;
        size_t operands;
        size_t operators;
    };

    struct COperator
    {
        int node;
        int level;
    };

    // The type of the visible token ahead (0 at the end).
    int Peek(size_t ahead = 0) const
    {
        const size_t index = m_next + ahead;
        return index < m_tokens.size() ? m_tokens[index].type : 0;
    }

    int TakeLeaf()
    {
        const CToken& token = m_tokens[m_next++];
        return m_tree.Add(token.type, token.text);
    }

    void Skip() { ++m_next; }

    // The precedence of an infix operator, from "or" (0) to "^" (6); -1 for other tokens.
    static int GetLevel(int type)
    {
        switch (type)
        {
        case Or:
            return 0;
        case And:
            return 1;
        case Equals:
        case NotEquals:
            return 2;
        case LowerThan:
        case LowerThanEqual:
        case GreaterThan:
        case GreaterThanEqual:
            return 3;
        case Plus:
        case Minus:
            return 4;
        case Mult:
        case Div:
        case Mod:
            return 5;
        case Pow:
            return 6;
        default:
            return -1;
        }
    }

    static bool StartsPrimary(int type)
    {
        return type == String || type == Integer || type == Float || type == DateTime || type == Boolean ||
               type == Ident || type == OpenParenthesis;
    }

    static bool StartsArgument(int type) { return StartsPrimary(type) || type == Minus || type == Not; }

    // At most one prefix operator, directly before a primary: reads a whole operand and gives its node,
    // or opens a parenthesis or a call's argument list and gives kOpened; -1 on a syntax error. `unary`
    // is the prefix operator's node, which the operand goes under.
    int Operand(int& unary)
    {
        const int type = Peek();
        if (type == Not || type == Minus)
        {
            unary = type == Not ? TakeLeaf() : (Skip(), m_tree.Add(Negate, "NEGATE"));
        }
        else if (!StartsPrimary(type))
        {
            return -1;
        }
        if (!StartsPrimary(Peek()))
        {
            return -1;
        }
        if (Peek() == OpenParenthesis)
        {
            Skip();
            Open(-1, unary);
            return kOpened;
        }
        if (Peek() != Ident)
        {
            return TakeLeaf();
        }
        const int after = Peek(1);
        if (after == OpenParenthesis)
        {
            const int call = TakeLeaf();
            Skip();
            if (StartsArgument(Peek()))
            {
                Open(call, unary);
                return kOpened;
            }
            if (Peek() != CloseParenthesis)
            {
                return -1;
            }
            Skip();
            return call;
        }
        if (after == 0 || GetLevel(after) >= 0 || after == CloseParenthesis || after == Comma)
        {
            const int parameter = m_tree.Add(Param, "PARAM");
            m_tree.AddChild(parameter, TakeLeaf());
            return parameter;
        }
        return -1;
    }

    void Open(int call, int unary)
    {
        m_groups.push_back({call, unary, m_operands.size(), m_operators.size()});
    }

    void PushOperand(int operand, int unary)
    {
        if (unary >= 0)
        {
            m_tree.AddChild(unary, operand);
            operand = unary;
        }
        m_operands.push_back(operand);
    }

    // Combines the open group's waiting operators of `level` and above with their operands, last first:
    // each becomes the left operand of the next.
    void Reduce(int level)
    {
        const size_t floor = m_groups.back().operators;
        while (m_operators.size() > floor && m_operators.back().level >= level)
        {
            const int root = m_operators.back().node;
            m_operators.pop_back();
            const int right = m_operands.back();
            m_operands.pop_back();
            m_tree.AddChild(root, m_operands.back());
            m_tree.AddChild(root, right);
            m_operands.back() = root;
        }
    }

    const std::vector<CToken>& m_tokens;
    CSyntaxTree& m_tree;
    size_t m_next = 0;
    std::vector<CGroup> m_groups;
    std::vector<int> m_operands;
    std::vector<COperator> m_operators;
};

} // namespace

const char* GetTokenName(int type)
{
    return type >= 0 && type <= Comma ? kTokenNames[type] : nullptr;
}

int GetNestingDepth(const char* text)
{
    if (text == nullptr)
    {
        return 0;
    }
    int depth = 0;
    int deepest = 0;
    int position = 0;
    while (text[position] != '\0')
    {
        const char c = text[position];
        if (c == '\'' || c == '#')
        {
            position = SkipLiteral(text, position);
            continue;
        }
        if (c == '(')
        {
            deepest = std::max(deepest, ++depth);
        }
        else if (c == ')' && depth > 0)
        {
            --depth;
        }
        ++position;
    }
    return deepest;
}

int CSyntaxTree::Add(int type, std::string text)
{
    m_nodes.push_back({type, std::move(text), {}});
    return static_cast<int>(m_nodes.size()) - 1;
}

CLexResult Lex(const char* text)
{
    CLexResult result;
    if (text == nullptr)
    {
        return result;
    }
    CLexer lexer(text);
    CToken token;
    while (lexer.Next(token))
    {
        result.tokens.push_back(token);
    }
    result.lexicalErrors = lexer.GetErrorCount();
    return result;
}

CFormulaParse::CFormulaParse(const char* text)
{
    if (text == nullptr || GetNestingDepth(text) > kMaxNesting)
    {
        return;
    }
    CLexer lexer(text);
    std::vector<CToken> tokens;
    CToken token;
    while (lexer.Next(token))
    {
        if (token.channel != kHiddenChannel)
        {
            tokens.push_back(token);
        }
    }
    m_parsed = true;
    m_lexicalErrors = lexer.GetErrorCount();
    m_root = CParser(tokens, m_tree).ParseFormula();
    m_syntaxErrors = m_root < 0 ? 1 : 0;
}

} // namespace Zindel::Math::Formula
