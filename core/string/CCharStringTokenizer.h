// Splits a string into the tokens between one separator character.
#pragma once

#include "core/string/CCharString.h"

namespace Zindel::Core
{

// Empty tokens count: with ';', "a;b;" gives "a", "b" and ""; an empty source gives no token.
// The source must outlive the tokenizer. Use: First(); while (!IsFinished()) { GetToken(); Next(); }
class CCharStringTokenizer
{
public:
    CCharStringTokenizer(const CCharString& source, char separator);

    void First();
    void Next();
    bool IsFinished() const { return m_finished; }
    const CCharString& GetToken() const { return m_token; }

private:
    CCharString m_token;
    const CCharString* m_source;
    char m_separator;
    // The separator before the next token; -1 before the first token.
    int m_position = 0;
    bool m_finished = false;
};

} // namespace Zindel::Core
