// A path held as text with "/" separators, and the operations that join, split and rebase it.
#pragma once

#include "core/string/CCharString.h"

namespace Zindel::System
{

// "\" counts as a separator only for Normalize, which rewrites it as "/"; "." and ".." are plain
// components. Texts handed out as char* are new[] copies that the caller frees with delete[].
class CFilePath : public Core::CCharString
{
public:
    // Null gives the empty path.
    CFilePath(const char* text = nullptr) : CCharString(text) {}

    // Adds "/" first when the path is not empty and does not end with "/"; a null component does
    // nothing.
    void Append(const char* component);
    // Inserts the text before the file name's last "."; nothing when the file name has none (a "."
    // inside a folder name does not count) or the text is null.
    void InsertBeforeExtension(const char* text);
    // Turns "\" into "/", keeps one leading "/", drops empty components and keeps a trailing "/".
    void Normalize();
    // Normalises, then removes the last component: "a/b/c/" gives "a/b/", "a/b/c" gives "a/b", "/a"
    // and a path without "/" give the empty path. The buffer never shrinks.
    void MakeParent();

    // The text after the last "/" (the whole path when there is none).
    char* GetFileName() const;
    // The text up to and including the last "/" ("" when there is none).
    char* GetDirectory() const;
    // The file name without the text from its last "." on (the whole file name when it has none).
    char* GetFileTitle() const;

    // Normalises; when the path lies inside the base folder (ASCII letter case ignored), keeps only
    // the rest, in the path's own case, and returns true. Otherwise false with the path normalised.
    bool MakeRelativeTo(const char* base);
    // False and no change for a path that starts with "/"; otherwise the path becomes the normalised
    // base joined with it by Append, and true. A null base counts as "".
    bool MakeAbsolute(const char* base);

private:
    // The position of the last "/", or -1.
    int FindLastSeparator() const;
};

} // namespace Zindel::System
