// The formula language of the skins: a combined lexer and parser grammar that builds a syntax tree.
grammar Formula;

options
{
    language = C;
    output = AST;
    ASTLabelType = pANTLR3_BASE_TREE;
    tokenVocab = FormulaVocabulary;
}

tokens
{
    PARAM;
    NEGATE;
}

// The parser.

formula
    : logicalExpression EOF!
    ;

logicalExpression
    : andExpression (OR^ andExpression)*
    ;

andExpression
    : equalityExpression (AND^ equalityExpression)*
    ;

equalityExpression
    : relationalExpression ((EQUALS | NOTEQUALS)^ relationalExpression)*
    ;

relationalExpression
    : additiveExpression ((LTH | LTEQ | GT | GTEQ)^ additiveExpression)*
    ;

additiveExpression
    : multiplicativeExpression ((PLUS | MINUS)^ multiplicativeExpression)*
    ;

multiplicativeExpression
    : powerExpression ((MULT | DIV | MOD)^ powerExpression)*
    ;

// Powers group from the left: 2^3^2 is (2^3)^2.
powerExpression
    : unaryExpression (POW^ unaryExpression)*
    ;

// At most one prefix operator, directly before a primary: --x is an error, -(-x) is not.
unaryExpression
    : primaryExpression
    | NOT^ primaryExpression
    | MINUS primaryExpression -> ^(NEGATE primaryExpression)
    ;

primaryExpression
    : '('! logicalExpression ')'!
    | value
    ;

value
    : STRING
    | INTEGER
    | FLOAT
    | DATETIME
    | BOOLEAN
    | functionCall
    | parameter
    ;

parameter
    : IDENT -> ^(PARAM IDENT)
    ;

functionCall
    : IDENT^ '('! (logicalExpression (','! logicalExpression)*)? ')'!
    ;

// The lexer. Where two rules match the same text, the earlier one wins.

// The parser's literal tokens; the tool names them after their type and shows them as literals.
T__31
    : '('
    ;

T__32
    : ')'
    ;

T__33
    : ','
    ;

OR
    : '||' | 'or'
    ;

AND
    : '&&' | 'and'
    ;

EQUALS
    : '==' | '='
    ;

NOTEQUALS
    : '!=' | '<>'
    ;

LTH
    : '<'
    ;

LTEQ
    : '<='
    ;

GT
    : '>'
    ;

GTEQ
    : '>='
    ;

PLUS
    : '+'
    ;

MINUS
    : '-'
    ;

MULT
    : '*'
    ;

DIV
    : '/'
    ;

MOD
    : '%'
    ;

POW
    : '^'
    ;

NOT
    : '!' | 'not'
    ;

// Escapes stay unprocessed in the token's text; no control character may stand in a string.
STRING
    : '\'' (EscapeSequence | ' '..'&' | '('..'[' | ']'..'\u00FF')* '\''
    ;

INTEGER
    : ('0'..'9')+
    ;

// No exponent and no sign; digits before the point are optional.
FLOAT
    : ('0'..'9')* '.' ('0'..'9')+
    ;

DATETIME
    : '#' (~'#')* '#'
    ;

// Lower case only.
BOOLEAN
    : 'true' | 'false'
    ;

// A dotted name such as band.gain is one identifier.
IDENT
    : ('a'..'z' | 'A'..'Z' | '_' | '$') ('a'..'z' | 'A'..'Z' | '0'..'9' | '_' | '$' | '.')*
    ;

fragment
EscapeSequence
    : '\\' ('\'' | '\\' | 'n' | 'r' | 't' | UnicodeEscape)
    ;

fragment
UnicodeEscape
    : 'u' HexDigit HexDigit HexDigit HexDigit
    ;

fragment
HexDigit
    : '0'..'9' | 'a'..'f' | 'A'..'F'
    ;

// One token per white-space character, hidden from the parser; vertical tab is not white space.
WS
    : (' ' | '\t' | '\n' | '\f' | '\r') { $channel = HIDDEN; }
    ;
