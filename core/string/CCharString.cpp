// The framework's string: a growable, NUL-terminated character buffer.
#include "core/string/CCharString.h"

#include "core/string/StringFunctions.h"

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace Zindel::Core
{

namespace
{

// The one text that every empty string reads as; never written.
const char kEmptyText[] = "";

using CNoCopyVector = TNCDynamicVector<char, CExpGrowthStrategy>;
using CCopyVector = TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier>;

// A count beyond int cannot be held: that is an allocation failure.
int CheckedCount(int64_t count)
{
    // Compared in 64 bits before narrowing, so a length plus its terminator, or a Replace result,
    // that passes INT_MAX throws instead of wrapping to a negative count.
    if (count > INT_MAX)
    {
        throw std::bad_alloc();
    }
    return static_cast<int>(count);
}

int TextLength(const char* text)
{
    return CheckedCount(static_cast<int64_t>(std::strlen(text)));
}

} // namespace

CCharString::CCharString(const char* text)
{
    if (text)
    {
        SetText(text, TextLength(text), true);
    }
}

// The base is default-constructed rather than copied, so the new buffer is sized to the text
// alone, and an empty source gives no buffer at all.
CCharString::CCharString(const CCharString& other) : CCopyVector()
{
    if (other.GetLength() > 0)
    {
        SetText(other.GetCString(), other.GetLength(), true);
    }
}

CCharString& CCharString::operator=(const CCharString& other)
{
    Assign(other, true);
    return *this;
}

CCharString& CCharString::operator=(const char* text)
{
    Assign(text, true);
    return *this;
}

const char* CCharString::GetCString() const
{
    // Counts 0 and 1 both read the shared empty text, so a buffer emptied without shrinking, which
    // may still hold old bytes, is never read here.
    return m_count > 1 ? m_data.get() : kEmptyText;
}

int CCharString::GetLength() const
{
    return m_count > 0 ? m_count - 1 : 0;
}

const char* CCharString::GetAt(int index) const
{
    return index >= 0 && index <= GetLength() ? GetCString() + index : nullptr;
}

bool CCharString::operator==(const CCharString& other) const
{
    return std::strcmp(GetCString(), other.GetCString()) == 0;
}

bool CCharString::operator!=(const CCharString& other) const
{
    return !(*this == other);
}

bool CCharString::operator==(const char* text) const
{
    return std::strcmp(GetCString(), text ? text : kEmptyText) == 0;
}

bool CCharString::operator!=(const char* text) const
{
    return !(*this == text);
}

bool CCharString::operator<(const CCharString& other) const
{
    return std::strcmp(GetCString(), other.GetCString()) < 0;
}

int CCharString::Find(const char* pattern, int start) const
{
    // A start at the terminator is refused too, so an empty string always gives -1 and strstr
    // never starts past the text.
    if (!pattern || start < 0 || start >= GetLength())
    {
        return -1;
    }
    const char* text = GetCString();
    const char* found = std::strstr(text + start, pattern);
    return found ? static_cast<int>(found - text) : -1;
}

int CCharString::FindChar(char c, int start) const
{
    return Core::FindChar(GetCString(), c, start);
}

int CCharString::ReverseFindChar(char c, int start) const
{
    const char* text = GetCString();
    // Starting at length includes the terminator, so searching for '\0' finds length.
    for (int p = start >= 0 && start <= GetLength() ? start : GetLength(); p >= 0; --p)
    {
        if (text[p] == c)
        {
            return p;
        }
    }
    return -1;
}

int CCharString::CountOccurrences(const char* text) const
{
    if (!text || !*text)
    {
        return 0;
    }
    const size_t length = std::strlen(text);
    int count = 0;
    // Each search restarts after the whole match, so in "aaaa" the text "aa" counts 2, not 3.
    for (const char* found = std::strstr(GetCString(), text); found;
         found = std::strstr(found + length, text))
    {
        ++count;
    }
    return count;
}

bool CCharString::ToDouble(double& value) const
{
    return ParseDouble(GetCString(), value) > 0;
}

char* CCharString::CreateCopy() const
{
    const int count = GetLength() + 1;
    char* copy = new char[static_cast<size_t>(count)];
    std::memcpy(copy, GetCString(), static_cast<size_t>(count));
    return copy;
}

char* CCharString::Detach()
{
    if (m_data && m_count == 0)
    {
        // An emptied buffer still holds its old text; the caller gets a C string.
        m_data[0] = '\0';
    }
    // Zeroing count and capacity before the release leaves the string as if newly constructed,
    // with no buffer left for it to free.
    m_count = m_capacity = 0;
    return m_data.release();
}

void CCharString::Assign(const char* text, bool shrink)
{
    if (!text)
    {
        Empty(true);
        return;
    }
    SetText(text, TextLength(text), shrink);
}

void CCharString::Assign(const CCharString& other, bool shrink)
{
    if (&other == this)
    {
        return;
    }
    if (other.GetLength() == 0)
    {
        Empty(shrink);
        return;
    }
    SetText(other.GetCString(), other.GetLength(), shrink);
}

void CCharString::Append(const char* text, bool shrink)
{
    if (text && *text)
    {
        InsertBytes(GetLength(), text, TextLength(text), shrink);
    }
}

void CCharString::Append(const char* bytes, int count, bool shrink)
{
    if (bytes && count > 0)
    {
        InsertBytes(GetLength(), bytes, count, shrink);
    }
}

void CCharString::Append(const CCharString& other, bool shrink)
{
    if (other.GetLength() > 0)
    {
        InsertBytes(GetLength(), other.GetCString(), other.GetLength(), shrink);
    }
}

void CCharString::Insert(const char* text, int position)
{
    // The position is checked here because InsertBytes trusts it; the shrink flag is false, since
    // an insert only grows the text.
    if (text && *text && position >= 0 && position <= GetLength())
    {
        InsertBytes(position, text, TextLength(text), false);
    }
}

int CCharString::Replace(const char* pattern, const char* replacement)
{
    if (!pattern || !*pattern || !replacement || GetLength() == 0)
    {
        return 0;
    }
    const char* text = GetCString();
    const size_t patternLength = std::strlen(pattern);
    const size_t replacementLength = std::strlen(replacement);

    // A first pass counts the matches so the final length is known before any byte moves; it finds
    // the same non-overlapping matches as the copy loop below.
    int64_t occurrences = 0;
    for (const char* found = std::strstr(text, pattern); found;
         found = std::strstr(found + patternLength, pattern))
    {
        ++occurrences;
    }
    if (occurrences == 0)
    {
        return 0;
    }
    const int64_t growth = static_cast<int64_t>(replacementLength) - static_cast<int64_t>(patternLength);
    // Example: "aXbX" with pattern "X" and replacement "YY" has 2 occurrences and growth 1, giving
    // 4 + 2 * 1 = 6 characters; the +1 and -1 put the terminator through CheckedCount.
    const int newLength = CheckedCount(GetLength() + occurrences * growth + 1) - 1;
    // Every character belonged to a match replaced by nothing, as "abab" with "ab" and "": the
    // buffer is freed rather than kept for an empty text.
    if (newLength == 0)
    {
        Empty(true);
        return static_cast<int>(occurrences);
    }

    // Built in a new buffer, so a pattern or replacement inside this string stays readable throughout.
    std::unique_ptr<char[]> result = std::make_unique<char[]>(static_cast<size_t>(newLength) + 1);
    char* out = result.get();
    const char* in = text;
    for (const char* found = std::strstr(in, pattern); found; found = std::strstr(in, pattern))
    {
        out = std::copy(in, found, out);
        out = std::copy(replacement, replacement + replacementLength, out);
        in = found + patternLength;
    }
    std::memcpy(out, in, std::strlen(in) + 1);

    m_data = std::move(result);
    m_count = m_capacity = newLength + 1;
    return static_cast<int>(occurrences);
}

void CCharString::Truncate(int count, bool shrink)
{
    count = std::max(count, 0);
    // A count at or beyond the length leaves the string and its buffer untouched, even with shrink
    // set.
    if (count < GetLength())
    {
        // Example: "hello" truncated to 2 gets count 3, and the 'l' at index 2 is overwritten by
        // the terminator, giving "he".
        CCopyVector::SetSize(count + 1, shrink);
        m_data[count] = '\0';
    }
}

void CCharString::Empty(bool shrink)
{
    CCopyVector::SetSize(0, shrink);
}

void CCharString::Reserve(int count, bool shrink)
{
    const int oldCount = m_count;
    // Never below the present text, so that a shrinking reserve cannot cut it.
    const int target = CheckedCount(static_cast<int64_t>(std::max(count, GetLength())) + 1);
    CCopyVector::SetSize(target, shrink);
    // The first SetSize only secures the room; this one puts the count back to the old text's, at
    // least 1 for the terminator, without letting that room go.
    CCopyVector::SetSize(std::max(oldCount, 1), false);
    if (oldCount <= 1)
    {
        m_data[0] = '\0';
    }
}

void CCharString::Format(const char* format, ...)
{
    if (!format)
    {
        return;
    }
    // Formatted aside first: the result may need more room than the buffer has, and the arguments
    // may point into this string's own buffer.
    char local[256];
    va_list args;
    va_start(args, format);
    va_list again;
    // vsnprintf consumes a va_list, so a copy is kept for the second call made when the result
    // exceeds the local buffer.
    va_copy(again, args);
    const int length = std::vsnprintf(local, sizeof local, format, args);
    va_end(args);
    if (length < 0)
    {
        va_end(again);
        Empty(false);
        return;
    }
    // Example: a 300-character result makes vsnprintf return 300, which does not fit 256 bytes, so
    // it is formatted again into 301.
    if (static_cast<size_t>(length) < sizeof local)
    {
        va_end(again);
        SetText(local, length, false);
        return;
    }
    std::vector<char> large(static_cast<size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    va_end(again);
    SetText(large.data(), length, false);
}

void CCharString::MakeLower()
{
    for (int i = 0; i < GetLength(); ++i)
    {
        // The unsigned char cast keeps bytes above 127 within tolower's domain; the mapping
        // follows the current C locale.
        m_data[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(m_data[i])));
    }
}

void CCharString::AssignLeft(const CCharString& source, int count, bool shrink)
{
    if (count < 1)
    {
        Empty(true);
        return;
    }
    // The source may be this string: SetText copies a text that lies inside the buffer before
    // resizing.
    SetText(source.GetCString(), std::min(count, source.GetLength()), shrink);
}

void CCharString::AssignMid(const CCharString& source, int first, int last, bool shrink)
{
    if (first < 0)
    {
        return;
    }
    if (first >= source.GetLength())
    {
        Empty(true);
        return;
    }
    // Example: first 1 and last 10 over "hello" give end min(10, 4) = 4 and the text "ello"; a
    // last below first gives the empty text.
    const int end = std::min(last, source.GetLength() - 1);
    if (end < first)
    {
        Empty(shrink);
        return;
    }
    SetText(source.GetCString() + first, end - first + 1, shrink);
}

void CCharString::GetMid(int first, int last, CCharString& out) const
{
    out.AssignMid(*this, first, last, true);
}

void CCharString::Attach(char* text)
{
    // Attaching the string's own buffer, as after writing into it directly, only recounts the text
    // up to its first NUL; the capacity is kept.
    if (text && text == m_data.get())
    {
        m_count = TextLength(text) + 1;
        return;
    }
    // Any previous buffer is freed by reset, and the capacity becomes the text's length plus one,
    // the only size known for the new buffer.
    m_data.reset(text);
    m_count = m_capacity = text ? TextLength(text) + 1 : 0;
}

void CCharString::SetText(const char* text, int length, bool shrink)
{
    // The copy is needed because CNoCopyVector::SetSize may reallocate and drop the old bytes; the
    // recursive call gets a pointer outside the buffer, so it does not recurse again.
    if (IsInBuffer(text))
    {
        const std::string copy(text, static_cast<size_t>(length));
        SetText(copy.data(), length, shrink);
        return;
    }
    // The whole content is overwritten, so the old one need not survive a reallocation.
    CNoCopyVector::SetSize(CheckedCount(static_cast<int64_t>(length) + 1), shrink);
    std::memcpy(m_data.get(), text, static_cast<size_t>(length));
    m_data[length] = '\0';
}

void CCharString::InsertBytes(int position, const char* bytes, int count, bool shrink)
{
    if (IsInBuffer(bytes))
    {
        const std::string copy(bytes, static_cast<size_t>(count));
        InsertBytes(position, copy.data(), count, shrink);
        return;
    }
    const int length = GetLength();
    CCopyVector::SetSize(CheckedCount(static_cast<int64_t>(length) + count + 1), shrink);
    char* data = m_data.get();
    // Example: inserting "XY" at 1 into "abc" grows to 6 bytes, moves "bc" to index 3, copies "XY"
    // to index 1 and writes the terminator at 5: "aXYbc".
    std::memmove(data + position + count, data + position, static_cast<size_t>(length - position));
    std::memcpy(data + position, bytes, static_cast<size_t>(count));
    data[length + count] = '\0';
}

bool CCharString::IsInBuffer(const char* text) const
{
    const char* begin = m_data.get();
    // std::less gives a total order over pointers, so testing a pointer from an unrelated array is
    // defined; the range covers the whole capacity, not only the text.
    const std::less<const char*> before;
    return text && begin && !before(text, begin) && before(text, begin + m_capacity);
}

} // namespace Zindel::Core
