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

// The parser over the visible tokens. The first syntax error ends the parse: any error rejects the
// formula, so nothing is gained by recovering.
class CParser
{
public:
    CParser(const std::vector<CToken>& tokens, CSyntaxTree& tree) : m_tokens(tokens), m_tree(tree) {}

    // The root, or -1 on a syntax error.
    int ParseFormula()
    {
        const int root = LogicalExpression();
        return root >= 0 && Peek() == 0 ? root : -1;
    }

private:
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

    int Skip()
    {
        ++m_next;
        return 0;
    }

    // operand (operator operand)*, each operator the root of the tree so far and the next operand.
    template <class TOperand>
    int LeftAssociative(TOperand operand, std::initializer_list<int> operators)
    {
        int left = (this->*operand)();
        while (left >= 0 && std::find(operators.begin(), operators.end(), Peek()) != operators.end())
        {
            const int root = TakeLeaf();
            const int right = (this->*operand)();
            if (right < 0)
            {
                return -1;
            }
            m_tree.AddChild(root, left);
            m_tree.AddChild(root, right);
            left = root;
        }
        return left;
    }

    int LogicalExpression() { return LeftAssociative(&CParser::AndExpression, {Or}); }
    int AndExpression() { return LeftAssociative(&CParser::EqualityExpression, {And}); }
    int EqualityExpression() { return LeftAssociative(&CParser::RelationalExpression, {Equals, NotEquals}); }
    int RelationalExpression()
    {
        return LeftAssociative(&CParser::AdditiveExpression,
                               {LowerThan, LowerThanEqual, GreaterThan, GreaterThanEqual});
    }
    int AdditiveExpression() { return LeftAssociative(&CParser::MultiplicativeExpression, {Plus, Minus}); }
    int MultiplicativeExpression() { return LeftAssociative(&CParser::PowerExpression, {Mult, Div, Mod}); }
    int PowerExpression() { return LeftAssociative(&CParser::UnaryExpression, {Pow}); }

    static bool StartsPrimary(int type)
    {
        return type == String || type == Integer || type == Float || type == DateTime || type == Boolean ||
               type == Ident || type == OpenParenthesis;
    }

    // At most one prefix operator, directly before a primary.
    int UnaryExpression()
    {
        const int type = Peek();
        if (StartsPrimary(type))
        {
            return PrimaryExpression();
        }
        if (type != Not && type != Minus)
        {
            return -1;
        }
        const int root = type == Not ? TakeLeaf() : (Skip(), m_tree.Add(Negate, "NEGATE"));
        const int operand = StartsPrimary(Peek()) ? PrimaryExpression() : -1;
        if (operand < 0)
        {
            return -1;
        }
        m_tree.AddChild(root, operand);
        return root;
    }

    int PrimaryExpression()
    {
        if (Peek() != OpenParenthesis)
        {
            return Value();
        }
        Skip();
        const int inner = LogicalExpression();
        if (inner < 0 || Peek() != CloseParenthesis)
        {
            return -1;
        }
        Skip();
        return inner;
    }

    int Value()
    {
        if (Peek() != Ident)
        {
            return TakeLeaf();
        }
        const int after = Peek(1);
        if (after == OpenParenthesis)
        {
            return FunctionCall();
        }
        if (after == 0 || (after >= Or && after <= Pow) || after == CloseParenthesis || after == Comma)
        {
            const int parameter = m_tree.Add(Param, "PARAM");
            m_tree.AddChild(parameter, TakeLeaf());
            return parameter;
        }
        return -1;
    }

    static bool StartsArgument(int type) { return StartsPrimary(type) || type == Minus || type == Not; }

    int FunctionCall()
    {
        const int call = TakeLeaf();
        Skip();
        if (StartsArgument(Peek()))
        {
            for (;;)
            {
                const int argument = LogicalExpression();
                if (argument < 0)
                {
                    return -1;
                }
                m_tree.AddChild(call, argument);
                if (Peek() != Comma)
                {
                    break;
                }
                Skip();
            }
        }
        if (Peek() != CloseParenthesis)
        {
            return -1;
        }
        Skip();
        return call;
    }

    const std::vector<CToken>& m_tokens;
    CSyntaxTree& m_tree;
    size_t m_next = 0;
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
