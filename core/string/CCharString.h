// The framework's string: a growable, NUL-terminated character buffer.
#pragma once

#include "core/containers/TDynamicVector.h"

namespace Zindel::Core
{

// The count includes the terminator; counts 0 and 1 are the empty string, which reads as one shared,
// read-only "" so that reading never allocates and never yields null. Operations that may reallocate
// take a shrink flag: true lets the buffer shrink (and an emptied string free it).
// Texts passed in may lie inside the string's own buffer; negative positions give neutral results.
class CCharString : public TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier>
{
public:
    // A copy of the text; null gives the empty string with no buffer.
    CCharString(const char* text = nullptr);
    CCharString(const CCharString& other);
    CCharString& operator=(const CCharString& other);
    CCharString& operator=(const char* text);

    const char* GetCString() const;
    int GetLength() const;
    // Character i for 0 <= i <= length (length is the terminator); null otherwise.
    const char* GetAt(int index) const;

    bool operator==(const CCharString& other) const;
    bool operator!=(const CCharString& other) const;
    // A null text counts as "".
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const;
    bool operator<(const CCharString& other) const;

    // The first occurrence at or after start; -1 when start is outside 0..length - 1 or none is found.
    int Find(const char* pattern, int start) const;
    // The first position p, start <= p <= length, holding c; -1 when start is outside 0..length or none.
    int FindChar(char c, int start) const;
    // The last position p <= s holding c, s = start when 0 <= start <= length, else length.
    int ReverseFindChar(char c, int start) const;
    // Non-overlapping occurrences, left to right; 0 for a null or empty text.
    int CountOccurrences(const char* text) const;
    // Parses a double in the classic "C" locale and stores it; true when a character was consumed.
    bool ToDouble(double& value) const;
    // A new[] copy with its terminator, which the caller frees with delete[].
    char* CreateCopy() const;
    // Hands the buffer (a C string, or null when there is none) to the caller, who frees it with
    // delete[]; the string is left empty with no buffer.
    char* Detach();

    // A null text empties the string and frees the buffer.
    void Assign(const char* text, bool shrink);
    void Assign(const CCharString& other, bool shrink);
    // A null or empty text does nothing.
    void Append(const char* text, bool shrink);
    // Appends count bytes (no terminator needed), then terminates the string.
    void Append(const char* bytes, int count, bool shrink);
    void Append(const CCharString& other, bool shrink);
    // Inserts before position 0 <= position <= length; otherwise, or for a null text, nothing.
    void Insert(const char* text, int position);
    // Replaces every non-overlapping occurrence; returns how many. Null texts replace nothing.
    int Replace(const char* pattern, const char* replacement);
    // Keeps the first count characters (a negative count counts as 0).
    void Truncate(int count, bool shrink);
    void Empty(bool shrink);
    // Room for count characters and the terminator; the text stays as it is.
    void Reserve(int count, bool shrink);
    // printf-style formatting; the buffer grows as the result needs and never shrinks.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void MakeLower();
    // count < 1 empties the string and frees the buffer.
    void AssignLeft(const CCharString& source, int count, bool shrink);
    // Characters first..min(last, source length - 1); first >= source length empties the string and
    // frees the buffer; a negative first changes nothing.
    void AssignMid(const CCharString& source, int first, int last, bool shrink);
    void GetMid(int first, int last, CCharString& out) const;
    // Takes ownership of a new[] C string as the buffer; null empties the string with no buffer.
    void Attach(char* text);

private:
    // Replaces the whole content by length bytes of text.
    void SetText(const char* text, int length, bool shrink);
    // Inserts count bytes before position.
    void InsertBytes(int position, const char* bytes, int count, bool shrink);
    bool IsInBuffer(const char* text) const;
};

} // namespace Zindel::Core
