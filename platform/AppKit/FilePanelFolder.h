// What the file panels know of the file system: a folder's listing, the path a typed name stands for, and
// what confirming a name does (enter a folder, choose a file, ask before replacing, or refuse with a reason).
#pragma once

#include <string>
#include <vector>

namespace Zindel::Platform::AppKit::FilePanels
{

struct SEntry
{
    // The name's bytes as the file system holds them; `shown` is valid UTF-8 for drawing.
    std::string name;
    std::string shown;
    bool isFolder = false;
    // A folder, or a file of an accepted type: the others are listed greyed and cannot be chosen.
    bool accepted = false;
};

// The folder's entries without hidden ones, folders first, each part sorted by name ignoring case. Reads the
// names and the types that the folder itself records (no stat per file but for links and unknown types), so
// the work is one pass over the folder and a sort. Empty with `error` set when the folder cannot be read.
std::vector<SEntry> ListFolder(const std::string& folder, const std::vector<std::string>& types,
                               std::string* error = nullptr);

// The name with every byte that is not part of valid UTF-8 replaced by U+FFFD.
std::string ShownName(const std::string& bytes);

// The title a panel shows: its own, else "Open" or "Save".
std::string PanelTitle(const std::string& title, bool isOpen);

// The user's home folder: $HOME, else the password database's, else "/".
std::string HomeFolder();
// Whether the path names a folder (a link to one included).
bool IsFolder(const std::string& path);
// The folder a panel of the kind starts in: the one given when it is a folder, else the folder a panel of
// that kind (open or save) last chose a file in during this process, else the user's home folder; never the
// process's working folder.
std::string StartFolder(const std::string& given, bool isOpen);
// Notes the folder of a file a panel of the kind chose, for the next panel of that kind; a path that is
// not absolute is not noted.
void RememberChoice(bool isOpen, const std::string& path);
// Forgets the folders noted.
void ForgetChoices();
// The folder above; "/" stays "/".
std::string ParentFolder(const std::string& folder);
// The last component of a path.
std::string LastComponent(const std::string& path);

// The path a typed name stands for: an absolute one as it is, "~" and "~/..." under the home folder, any
// other relative to the folder shown. Trailing "/" are dropped (but for "/" itself).
std::string ResolveTypedPath(const std::string& folder, const std::string& typed);

// Whether the file name's extension is one of the types (any name when there are none).
bool HasAcceptedType(const std::string& name, const std::vector<std::string>& types);

enum class EOutcome
{
    // Nothing to do (an empty name with no file selected).
    None,
    EnterFolder,
    Choose,
    // Choose once the user agreed to replace the existing file.
    AskReplace,
    // Stay in the panel and tell the user `message`.
    Refuse,
};

struct SDecision
{
    EOutcome outcome = EOutcome::None;
    std::string path;
    std::string message;
};

// What confirming the typed name does in a save or open panel showing `folder`. A save adds the first type's
// extension when the name has none of them; an open finds "name.<type>" when "name" itself is missing.
SDecision Decide(const std::string& folder, const std::string& typed, bool isOpen,
                 const std::vector<std::string>& types);

// The question asked before a save replaces a file.
std::string ReplaceQuestion(const std::string& path);

} // namespace Zindel::Platform::AppKit::FilePanels
