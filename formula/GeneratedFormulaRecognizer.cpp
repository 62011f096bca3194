// The only unit that sees the recogniser generated from Formula.g: lexing and parsing with it.
#include "formula/FormulaSyntax.h"

// After our own header: the generated headers define every token name as a macro.
#include "FormulaLexer.h"
#include "FormulaParser.h"

#include <string>

// The generated parser's token-name table, defined in its unit.
extern pANTLR3_UINT8 FormulaParserTokenNames[];

namespace Zindel::Math::Formula
{

// These assertions keep the EToken numbering equal to the generated macros, so the copied node
// types mean the same to the builders.
static_assert(Param == PARAM && Negate == NEGATE && String == STRING && Or == OR && And == AND);
static_assert(Equals == EQUALS && NotEquals == NOTEQUALS && LowerThan == LTH && LowerThanEqual == LTEQ);
static_assert(GreaterThan == GT && GreaterThanEqual == GTEQ && Plus == PLUS && Minus == MINUS);
static_assert(Mult == MULT && Div == DIV && Mod == MOD && Pow == POW && Not == NOT);
static_assert(Integer == INTEGER && Float == FLOAT && DateTime == DATETIME && Boolean == BOOLEAN);
static_assert(Ident == IDENT && EscapeFragment == EscapeSequence && UnicodeEscapeFragment == UnicodeEscape);
static_assert(HexDigitFragment == HexDigit && WhiteSpace == WS && kHiddenChannel == HIDDEN);
static_assert(OpenParenthesis == T__31 && CloseParenthesis == T__32 && Comma == T__33);

namespace
{

// Diagnostics are dropped; the recognisers still count their errors.
void DropDiagnostic(pANTLR3_BASE_RECOGNIZER, pANTLR3_UINT8*) {}

pANTLR3_INPUT_STREAM OpenInput(const char* text)
{
    // The length excludes the terminator, so the stream covers exactly the text's characters.
    const auto length = static_cast<ANTLR3_UINT32>(std::char_traits<char>::length(text));
    // The text also names the stream.
    pANTLR3_INPUT_STREAM input =
        antlr3StringStreamNew(reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text)), ANTLR3_ENC_8BIT,
                              length, reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text)));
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
        lexer->pLexer->rec->displayRecognitionError = &DropDiagnostic;
    }
    return lexer;
}

std::string TextOf(pANTLR3_STRING text)
{
    // The copy uses the string's len rather than searching for a terminator, so it holds exactly
    // the runtime's characters. A null string becomes empty.
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text->chars), text->len)
                           : std::string();
}

// Copies a runtime tree depth first into the flat array and returns the new node's index. A node
// is added before its children: a node with two leaf children becomes index n, and the children
// become n + 1 and n + 2. The recursion takes one frame per level, bounded by the constructor's
// nesting check.
int CopyTree(pANTLR3_BASE_TREE source, CSyntaxTree& tree)
{
    const int node = tree.Add(static_cast<int>(source->getType(source)), TextOf(source->getText(source)));
    const auto count = source->getChildCount(source);
    for (ANTLR3_UINT32 index = 0; index < count; ++index)
    {
        // The child subtree is copied in full before it is linked, so its index exists when
        // AddChild stores it.
        tree.AddChild(node, CopyTree(static_cast<pANTLR3_BASE_TREE>(source->getChild(source, index)), tree));
    }
    return node;
}

} // namespace

const char* GetGeneratedTokenName(int type)
{
    if (type < 0 || type > Comma)
    {
        return nullptr;
    }
    // This reads the same table as GetTokenName, so the two can be compared entry by entry.
    return reinterpret_cast<const char*>(FormulaParserTokenNames[type]);
}

CLexResult LexGenerated(const char* text)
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
        // The loop ends at the end-of-file token or when the source gives no token. Hidden tokens
        // are kept with their channel.
        for (pANTLR3_COMMON_TOKEN token = source->nextToken(source);
             token != nullptr && token->getType(token) != ANTLR3_TOKEN_EOF; token = source->nextToken(source))
        {
            result.tokens.push_back({static_cast<int>(token->getType(token)),
                                     static_cast<int>(token->getChannel(token)),
                                     TextOf(token->getText(token))});
        }
        // The count is read before the lexer is freed, because its recogniser state goes with it.
        result.lexicalErrors = static_cast<int>(lexer->pLexer->rec->state->errorCount);
        lexer->free(lexer);
    }
    if (input != nullptr)
    {
        input->close(input);
    }
    return result;
}

CGeneratedFormulaParse::CGeneratedFormulaParse(const char* text)
{
    // Texts nested too deep are refused before any runtime object exists, leaving m_parsed false.
    if (text == nullptr || GetNestingDepth(text) > kMaxNesting)
    {
        return;
    }
    pANTLR3_INPUT_STREAM input = OpenInput(text);
    pFormulaLexer lexer = input != nullptr ? OpenLexer(input) : nullptr;
    // Each stage is made only when the one before it exists, and the cleanup below frees only what
    // was made.
    pANTLR3_COMMON_TOKEN_STREAM tokens =
        lexer != nullptr ? antlr3CommonTokenStreamSourceNew(kTokenStreamSizeHint, TOKENSOURCE(lexer))
                         : nullptr;
    pFormulaParser parser = tokens != nullptr ? FormulaParserNew(tokens) : nullptr;
    if (parser != nullptr)
    {
        pANTLR3_BASE_RECOGNIZER recognizer = parser->pParser->rec;
        recognizer->displayRecognitionError = &DropDiagnostic;
        pANTLR3_BASE_TREE tree = parser->formula(parser).tree;
        // m_parsed is set once the entry rule has run, even with errors, so IsParsed separates a
        // refused text from a failed parse.
        m_parsed = true;
        m_syntaxErrors = static_cast<int>(recognizer->getNumberOfSyntaxErrors(recognizer));
        // Read now because the lexer is freed below. By this point the parser has pulled every
        // token it used.
        m_lexicalErrors = static_cast<int>(lexer->pLexer->rec->state->errorCount);
        // Only an error-free tree is copied, since GetTree returns nothing else.
        if (m_syntaxErrors == 0 && tree != nullptr)
        {
            // Add or AddChild can throw when memory runs out. The catch drops the partial tree and
            // clears m_parsed, and the runtime objects below are still freed.
            try
            {
                m_root = CopyTree(tree, m_tree);
            }
            catch (...)
            {
                m_tree.Clear();
                m_parsed = false;
            }
        }
        // The tree belongs to the parser and goes with it.
        parser->free(parser);
    }
    // The token stream is freed only after the parser that read from it.
    if (tokens != nullptr)
    {
        tokens->free(tokens);
    }
    if (lexer != nullptr)
    {
        lexer->free(lexer);
    }
    if (input != nullptr)
    {
        input->close(input);
    }
}

} // namespace Zindel::Math::Formula
