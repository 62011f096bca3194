// The only unit that sees the generated recogniser: parsing, lexing and reading its syntax trees.
#include "formula/FormulaSyntax.h"

// After our own header: the generated headers define every token name as a macro.
#include "FormulaLexer.h"
#include "FormulaParser.h"

#include <algorithm>
#include <string>

// The generated parser's token-name table, defined in its unit.
extern pANTLR3_UINT8 FormulaParserTokenNames[];

namespace Zindel::Math::Formula
{

// Each assertion ties an EToken value to the generated macro of the same token. If a regenerated
// grammar renumbers its tokens, the build stops instead of giving the builders wrong types.
static_assert(Param == PARAM && Negate == NEGATE && String == STRING && Or == OR && And == AND);
static_assert(Equals == EQUALS && NotEquals == NOTEQUALS && LowerThan == LTH && LowerThanEqual == LTEQ);
static_assert(GreaterThan == GT && GreaterThanEqual == GTEQ && Plus == PLUS && Minus == MINUS);
static_assert(Mult == MULT && Div == DIV && Mod == MOD && Pow == POW && Not == NOT);
static_assert(Integer == INTEGER && Float == FLOAT && DateTime == DATETIME && Boolean == BOOLEAN);
static_assert(Ident == IDENT && EscapeFragment == EscapeSequence && UnicodeEscapeFragment == UnicodeEscape);
static_assert(HexDigitFragment == HexDigit && WhiteSpace == WS && kHiddenChannel == HIDDEN);
// The three punctuation tokens have no names in the grammar, so the generated headers number them
// T__31 to T__33. They must stay the last EToken values, because GetTokenName bounds its table by
// Comma.
static_assert(OpenParenthesis == T__31 && CloseParenthesis == T__32 && Comma == T__33);

namespace
{

// Diagnostics are dropped; the recognisers still count their errors.
void DropDiagnostic(pANTLR3_BASE_RECOGNIZER, pANTLR3_UINT8*)
{
}

pANTLR3_INPUT_STREAM OpenInput(const char* text)
{
    // The length excludes the terminator, so the stream sees exactly the text's characters.
    const auto length = static_cast<ANTLR3_UINT32>(std::char_traits<char>::length(text));
    // The text also names the stream.
    pANTLR3_INPUT_STREAM input = antlr3StringStreamNew(
        reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text)), ANTLR3_ENC_8BIT, length,
        reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text)));
    // A stream that could not be made comes back as null, and every caller checks it before making
    // a lexer.
    if (input != nullptr)
    {
        // The runtime starts line 1 at column -1.
        input->charPositionInLine = 0;
    }
    return input;
}

pFormulaLexer OpenLexer(pANTLR3_INPUT_STREAM input)
{
    pFormulaLexer lexer = FormulaLexerNew(input);
    if (lexer != nullptr)
    {
        // Replacing the display hook only silences the lexer. Its error count still rises, and Lex
        // and GetLexicalErrorCount read it.
        lexer->pLexer->rec->displayRecognitionError = &DropDiagnostic;
    }
    return lexer;
}

// Skips a literal that starts at text[start] (an apostrophe or "#") and returns the position after its
// end, or of the terminator when it is not closed: parentheses inside literals do not nest.
int SkipLiteral(const char* text, int start)
{
    // The opening character is also the closing one, so an apostrophe literal ends at the next
    // apostrophe and a date literal at the next "#".
    const char close = text[start];
    int position = start + 1;
    while (text[position] != '\0' && text[position] != close)
    {
        // In an apostrophe literal a backslash takes the next character with it, so an escaped
        // apostrophe does not close the literal: in 'a\'b' the scan steps over \' and stops at the
        // last apostrophe. A backslash just before the terminator moves only one character, so the
        // scan never passes the end.
        position += close == '\'' && text[position] == '\\' && text[position + 1] != '\0' ? 2 : 1;
    }
    // For "'ab" started at 0, the loop stops at 3, the terminator. That position is returned
    // unchanged, so the caller's loop ends there.
    return text[position] == '\0' ? position : position + 1;
}

} // namespace

const char* GetTokenName(int type)
{
    // Only 0 to Comma are looked up, the range the static assertions tie to the generated
    // numbering.
    if (type < 0 || type > Comma)
    {
        return nullptr;
    }
    return reinterpret_cast<const char*>(FormulaParserTokenNames[type]);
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
    // Example: "(a, ')')" gives 1. The ')' inside the literal is skipped whole, so the depth falls
    // back to 0 only at the last character.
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
            // The depth > 0 test ignores a closing parenthesis that has no opening one, so ")("
            // reports 1 rather than 0.
            --depth;
        }
        ++position;
    }
    return deepest;
}

int CSyntaxNode::GetType() const
{
    // A null node reports 0, one of the runtime's own types below Param, so it never matches a
    // token type.
    return m_tree != nullptr ? static_cast<int>(m_tree->getType(m_tree)) : 0;
}

int CSyntaxNode::GetChildCount() const
{
    return m_tree != nullptr ? static_cast<int>(m_tree->getChildCount(m_tree)) : 0;
}

CSyntaxNode CSyntaxNode::GetChild(int index) const
{
    // A null node has a child count of 0, so every index gives a null node and m_tree is never
    // dereferenced.
    if (index < 0 || index >= GetChildCount())
    {
        return CSyntaxNode();
    }
    return CSyntaxNode(static_cast<pANTLR3_BASE_TREE>(m_tree->getChild(m_tree, static_cast<ANTLR3_UINT32>(index))));
}

const char* CSyntaxNode::GetText() const
{
    if (m_tree == nullptr)
    {
        return nullptr;
    }
    pANTLR3_STRING text = m_tree->getText(m_tree);
    return text != nullptr ? reinterpret_cast<const char*>(text->chars) : nullptr;
}

CLexResult Lex(const char* text)
{
    CLexResult result;
    if (text == nullptr)
    {
        return result;
    }
    pANTLR3_INPUT_STREAM input = OpenInput(text);
    pFormulaLexer lexer = input != nullptr ? OpenLexer(input) : nullptr;
    if (lexer != nullptr)
    {
        pANTLR3_TOKEN_SOURCE source = TOKENSOURCE(lexer);
        // The loop stops at the end-of-file token or when the source gives no token. Hidden
        // white-space tokens are kept along with their channel.
        for (pANTLR3_COMMON_TOKEN token = source->nextToken(source);
             token != nullptr && token->getType(token) != ANTLR3_TOKEN_EOF; token = source->nextToken(source))
        {
            pANTLR3_STRING tokenText = token->getText(token);
            result.tokens.push_back({static_cast<int>(token->getType(token)),
                                     static_cast<int>(token->getChannel(token)),
                                     tokenText != nullptr ? reinterpret_cast<const char*>(tokenText->chars) : ""});
        }
        // The count is read before the lexer is freed, because its recogniser state goes with it.
        result.lexicalErrors = static_cast<int>(lexer->pLexer->rec->state->errorCount);
        // The lexer is freed before the input is closed, since the lexer reads from that stream.
        lexer->free(lexer);
    }
    if (input != nullptr)
    {
        input->close(input);
    }
    return result;
}

CFormulaParse::CFormulaParse(const char* text)
{
    // A text nested deeper than kMaxNesting is refused before any runtime object is made, so the
    // parser's recursion never goes that deep.
    if (text == nullptr || GetNestingDepth(text) > kMaxNesting)
    {
        return;
    }
    m_input = OpenInput(text);
    m_lexer = m_input != nullptr ? OpenLexer(m_input) : nullptr;
    // Each stage is made only when the one before it exists, so a failed creation leaves the later
    // stages unmade.
    m_tokens = m_lexer != nullptr ? antlr3CommonTokenStreamSourceNew(kTokenStreamSizeHint, TOKENSOURCE(m_lexer))
                                  : nullptr;
    m_parser = m_tokens != nullptr ? FormulaParserNew(m_tokens) : nullptr;
    if (m_parser == nullptr)
    {
        return;
    }
    pANTLR3_BASE_RECOGNIZER recognizer = m_parser->pParser->rec;
    recognizer->displayRecognitionError = &DropDiagnostic;
    // formula is the grammar's entry rule. Its tree is kept even when errors were counted.
    m_tree = m_parser->formula(m_parser).tree;
    m_syntaxErrors = static_cast<int>(recognizer->getNumberOfSyntaxErrors(recognizer));
}

CFormulaParse::~CFormulaParse()
{
    // The tree belongs to the parser and goes with it.
    if (m_parser != nullptr)
    {
        // Objects are freed in the reverse order of creation, so each is freed before the object
        // it was built on.
        m_parser->free(m_parser);
    }
    if (m_tokens != nullptr)
    {
        m_tokens->free(m_tokens);
    }
    if (m_lexer != nullptr)
    {
        m_lexer->free(m_lexer);
    }
    if (m_input != nullptr)
    {
        m_input->close(m_input);
    }
}

int CFormulaParse::GetLexicalErrorCount() const
{
    // This reads the live lexer, so it counts the errors met in the tokens the parse pulled.
    return m_lexer != nullptr ? static_cast<int>(m_lexer->pLexer->rec->state->errorCount) : 0;
}

} // namespace Zindel::Math::Formula
