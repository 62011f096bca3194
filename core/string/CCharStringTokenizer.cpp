// Splits a string into the tokens between one separator character.
#include "core/string/CCharStringTokenizer.h"

namespace Zindel::Core
{

CCharStringTokenizer::CCharStringTokenizer(const CCharString& source, char separator)
    : m_source(&source), m_separator(separator)
{
}

void CCharStringTokenizer::First()
{
    m_token.Empty(false);
    if (m_source->GetLength() == 0)
    {
        m_finished = true;
        m_position = 1;
        return;
    }
    m_finished = false;
    m_position = 0;
    // A leading separator makes the first token the empty one before it.
    if (*m_source->GetAt(0) != m_separator)
    {
        m_position = -1;
        Next();
    }
}

void CCharStringTokenizer::Next()
{
    const int length = m_source->GetLength();
    if (m_position >= length)
    {
        m_token.Empty(false);
        m_finished = true;
        m_position = length + 1;
        return;
    }
    const int start = m_position + 1;
    const int found = m_source->FindChar(m_separator, start);
    const int end = found >= 0 ? found : length;
    m_position = end;
    m_token.AssignMid(*m_source, start, end - 1, false);
}

} // namespace Zindel::Core
