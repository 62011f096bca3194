// Path text operations of CFilePath.
#include "core/paths/CFilePath.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Zindel::System
{

namespace
{

// The caller frees the result with delete[]; the copy is always nul-terminated, and a length of 0
// gives an empty string.
char* CopyOf(const char* text, size_t length)
{
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

char ToLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when the text begins with the prefix, ASCII letters compared without regard to case.
bool StartsWithIgnoringCase(const char* text, size_t length, const std::string& prefix)
{
    // Checked first so that std::equal never reads beyond the text's length.
    if (length < prefix.size())
    {
        return false;
    }
    return std::equal(prefix.begin(), prefix.end(), text,
                      [](char a, char b) { return ToLowerAscii(a) == ToLowerAscii(b); });
}

} // namespace

void CFilePath::Append(const char* component)
{
    if (!component)
    {
        return;
    }
    const int length = GetLength();
    // A separator goes only between non-empty text and the component: "a" + "b" and "a/" + "b"
    // both give "a/b", and "" + "b" gives "b".
    if (length > 0 && GetCString()[length - 1] != '/')
    {
        CCharString::Append("/", false);
    }
    CCharString::Append(component, false);
}

void CFilePath::InsertBeforeExtension(const char* text)
{
    if (!text)
    {
        return;
    }
    const int dot = ReverseFindChar('.', GetLength());
    // A dot before the last "/" belongs to a directory: for "dir.d/file" nothing is inserted,
    // while "a/b.txt" with "_2" becomes "a/b_2.txt".
    if (dot < 0 || dot < FindLastSeparator())
    {
        return;
    }
    Insert(text, dot);
}

void CFilePath::Normalize()
{
    std::string path(GetCString(), static_cast<size_t>(GetLength()));
    std::replace(path.begin(), path.end(), '\\', '/');
    const size_t last = path.rfind('/');
    if (last == std::string::npos)
    {
        return;
    }
    std::string result;
    result.reserve(path.size());
    // The loop below drops empty segments, so a leading "/" is added here, or "/a" would become
    // "a".
    if (path[0] == '/')
    {
        result += '/';
    }
    size_t start = 0;
    // Copies each non-empty segment with its "/", so "a//b/c" gives "a/", "b/" and then the tail
    // "c": "a/b/c". find never fails here because a "/" sits at last. Dot segments are not
    // resolved.
    while (start <= last)
    {
        const size_t end = path.find('/', start);
        if (end > start)
        {
            result.append(path, start, end - start + 1);
        }
        start = end + 1;
    }
    result.append(path, last + 1, std::string::npos);
    Assign(result.c_str(), false);
}

void CFilePath::MakeParent()
{
    Normalize();
    const int length = GetLength();
    const char* text = GetCString();
    int cut = 0;
    if (length > 0 && text[length - 1] == '/')
    {
        // Keep everything up to and including the "/" before the trailing one.
        const int previous = length >= 2 ? ReverseFindChar('/', length - 2) : -1;
        cut = previous >= 0 ? previous + 1 : 0;
    }
    else
    {
        // Without a trailing "/" the cut is at the last separator, so "a/b/c" becomes "a/b"; with
        // no separator the path is cut to empty.
        cut = std::max(FindLastSeparator(), 0);
    }
    Truncate(cut, false);
}

char* CFilePath::GetFileName() const
{
    // No separator gives -1 and a start of 0, so the whole text is the name.
    const int start = FindLastSeparator() + 1;
    return CopyOf(GetCString() + start, static_cast<size_t>(GetLength() - start));
}

char* CFilePath::GetDirectory() const
{
    return CopyOf(GetCString(), static_cast<size_t>(FindLastSeparator() + 1));
}

char* CFilePath::GetFileTitle() const
{
    const int start = FindLastSeparator() + 1;
    const char* name = GetCString() + start;
    // Searched only in the name, so dots in directories are ignored: "d.x/arch.tar.gz" gives
    // "arch.tar".
    const char* dot = std::strrchr(name, '.');
    const size_t length = dot ? static_cast<size_t>(dot - name) : std::strlen(name);
    return CopyOf(name, length);
}

bool CFilePath::MakeRelativeTo(const char* base)
{
    Normalize();
    // The base with exactly one trailing "/": "\" appended before normalising gives it.
    CFilePath prefix(base);
    prefix.CCharString::Append("\\", false);
    prefix.Normalize();
    const std::string prefixText(prefix.GetCString(), static_cast<size_t>(prefix.GetLength()));
    // On a mismatch false is returned, but this path stays normalised. "/Home/U/docs/a.txt"
    // against the base "/home/u" gives "docs/a.txt".
    if (!StartsWithIgnoringCase(GetCString(), static_cast<size_t>(GetLength()), prefixText))
    {
        return false;
    }
    const std::string rest(GetCString() + prefixText.size());
    Assign(rest.c_str(), false);
    return true;
}

bool CFilePath::MakeAbsolute(const char* base)
{
    if (GetLength() > 0 && GetCString()[0] == '/')
    {
        return false;
    }
    CFilePath absolute(base);
    absolute.Normalize();
    // Append inserts the "/" between them: base "/usr" and "bin/x" give "/usr/bin/x".
    absolute.Append(GetCString());
    Assign(absolute, false);
    return true;
}

int CFilePath::FindLastSeparator() const
{
    return ReverseFindChar('/', GetLength());
}

} // namespace Zindel::System
