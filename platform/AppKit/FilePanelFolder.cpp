// The file panels' view of the file system: listings, typed paths and what confirming a name does.
#include "platform/AppKit/FilePanelFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <strings.h>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zindel::Platform::AppKit::FilePanels
{

namespace
{

// The folders the open and the save panels last chose a file in; panels may run on any thread.
struct SLastFolders
{
    std::mutex lock;
    std::string open;
    std::string save;
};

SLastFolders& LastFolders()
{
    // Allocated once and never destroyed, so a panel that still runs while the program's static
    // objects are torn down at exit still finds it.
    static SLastFolders* const folders = new SLastFolders();
    return *folders;
}

bool Exists(const std::string& path)
{
    struct stat info
    {
    };
    // stat follows links, so a link whose target is gone counts as missing here.
    return stat(path.c_str(), &info) == 0;
}

std::string Join(const std::string& folder, const std::string& name)
{
    // Adds a slash only when one is needed: ("/", "a") gives "/a", ("/home/u", "a") gives
    // "/home/u/a", and ("", "a") gives "a".
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string Quoted(const std::string& text)
{
    // The name goes through ShownName first, so a message never carries bytes that are not UTF-8.
    return "\xE2\x80\x9C" + ShownName(text) + "\xE2\x80\x9D";
}

// The length of the valid UTF-8 sequence at `at`, or 0.
size_t SequenceLength(const std::string& text, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned int value = 0;
    // Single bytes below 0x80 are always valid.
    if (lead < 0x80)
    {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms, and leads
    // past 0xF4 could only give values above 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
        value = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        value = lead & 0x0F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        value = lead & 0x07;
    }
    else
    {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, so the caller replaces only its lead
    // byte.
    if (at + length > text.size())
    {
        return 0;
    }
    for (size_t i = 1; i < length; ++i)
    {
        if ((byte(at + i) & 0xC0) != 0x80)
        {
            return 0;
        }
        // For "\xC3\xA9" the lead gives 0x03, then (0x03 << 6) | 0x29 gives 0xE9, which is at
        // least 0x80, so the length is 2.
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are no characters.
    const unsigned int least[] = {0, 0, 0x80, 0x800, 0x10000};
    // For "\xE0\x80\x80" the value is 0, below 0x800, so the sequence is overlong and rejected.
    if (value < least[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
    {
        return 0;
    }
    return length;
}

std::string Extension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    // A dot at the start is a hidden name, not an extension: ".profile" has none, "a.tar.gz" gives
    // "gz" and "name." gives an empty one.
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

} // namespace

std::string ShownName(const std::string& bytes)
{
    // Each invalid byte becomes one replacement character, so the result equals the input exactly
    // when the input is valid UTF-8; Decide relies on that.
    std::string shown;
    shown.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();)
    {
        if (const size_t length = SequenceLength(bytes, at); length > 0)
        {
            shown.append(bytes, at, length);
            at += length;
        }
        else
        {
            shown += "\xEF\xBF\xBD";
            ++at;
        }
    }
    return shown;
}

bool HasAcceptedType(const std::string& name, const std::vector<std::string>& types)
{
    // A name with no extension matches no type, and the comparison ignores case.
    if (types.empty())
    {
        return true;
    }
    const std::string extension = Extension(name);
    return std::any_of(types.begin(), types.end(),
                       [&](const std::string& type)
                       { return !extension.empty() && strcasecmp(type.c_str(), extension.c_str()) == 0; });
}

std::vector<SEntry> ListFolder(const std::string& folder, const std::vector<std::string>& types,
                               std::string* error)
{
    std::vector<SEntry> entries;
    DIR* const directory = opendir(folder.c_str());
    if (directory == nullptr)
    {
        if (error != nullptr)
        {
            *error = std::strerror(errno);
        }
        return entries;
    }
    while (const dirent* entry = readdir(directory))
    {
        // Skips "." and "..", and every hidden entry with them.
        if (entry->d_name[0] == '.')
        {
            continue;
        }
        SEntry item;
        item.name = entry->d_name;
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems report no type, and a link counts by its target, so these are checked
        // with stat: a link to a folder is listed as a folder.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
        {
            isFolder = IsFolder(Join(folder, item.name));
        }
        item.isFolder = isFolder;
        // Folders are always accepted, so the user can still move through them whatever the types.
        item.accepted = isFolder || HasAcceptedType(item.name, types);
        item.shown = ShownName(item.name);
        entries.push_back(std::move(item));
    }
    closedir(directory);
    std::sort(entries.begin(), entries.end(),
              [](const SEntry& a, const SEntry& b)
              {
                  if (a.isFolder != b.isFolder)
                  {
                      return a.isFolder;
                  }
                  const int order = strcasecmp(a.name.c_str(), b.name.c_str());
                  // Folders come first, then names in case-blind order; ties fall back to byte
                  // order, so "A" sorts before "a" and the order stays stable.
                  return order != 0 ? order < 0 : a.name < b.name;
              });
    return entries;
}

std::string PanelTitle(const std::string& title, bool isOpen)
{
    if (!title.empty())
    {
        return title;
    }
    return isOpen ? "Open" : "Save";
}

std::string HomeFolder()
{
    // HOME is used only when it is absolute; otherwise the user's password entry, and "/" as a
    // last resort.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
    {
        return home;
    }
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
    {
        return user->pw_dir;
    }
    return "/";
}

bool IsFolder(const std::string& path)
{
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string StartFolder(const std::string& given, bool isOpen)
{
    std::string last;
    {
        SLastFolders& folders = LastFolders();
        const std::lock_guard<std::mutex> guard(folders.lock);
        last = isOpen ? folders.open : folders.save;
    }
    for (const std::string& folder : {given, last})
    {
        // The given folder wins over the remembered one; either must be an existing absolute
        // folder. Trailing slashes are dropped, so "/tmp/" gives "/tmp" and "///" gives "/".
        if (!folder.empty() && folder[0] == '/' && IsFolder(folder))
        {
            const size_t end = folder.find_last_not_of('/');
            return end == std::string::npos ? std::string("/") : folder.substr(0, end + 1);
        }
    }
    return HomeFolder();
}

void RememberChoice(bool isOpen, const std::string& path)
{
    // Relative paths are not remembered.
    if (path.empty() || path[0] != '/')
    {
        return;
    }
    SLastFolders& folders = LastFolders();
    const std::lock_guard<std::mutex> guard(folders.lock);
    (isOpen ? folders.open : folders.save) = ParentFolder(path);
}

void ForgetChoices()
{
    SLastFolders& folders = LastFolders();
    const std::lock_guard<std::mutex> guard(folders.lock);
    folders.open.clear();
    folders.save.clear();
}

std::string ParentFolder(const std::string& folder)
{
    // "/a/b/" gives "/a", "/a" gives "/", "a" gives ".", and an empty string or only slashes give
    // "/".
    const size_t end = folder.find_last_not_of('/');
    if (end == std::string::npos)
    {
        return "/";
    }
    const size_t slash = folder.rfind('/', end);
    if (slash == std::string::npos)
    {
        return ".";
    }
    const size_t parentEnd = folder.find_last_not_of('/', slash);
    return parentEnd == std::string::npos ? "/" : folder.substr(0, parentEnd + 1);
}

std::string LastComponent(const std::string& path)
{
    // "/a/b//" gives "b", "///" gives "/", and "" stays empty.
    const size_t end = path.find_last_not_of('/');
    if (end == std::string::npos)
    {
        return path.empty() ? path : "/";
    }
    const size_t slash = path.rfind('/', end);
    return path.substr(slash == std::string::npos ? 0 : slash + 1,
                       end - (slash == std::string::npos ? 0 : slash + 1) + 1);
}

std::string ResolveTypedPath(const std::string& folder, const std::string& typed)
{
    std::string path;
    if (!typed.empty() && typed[0] == '/')
    {
        path = typed;
    }
    else if (typed == "~" || typed.rfind("~/", 0) == 0)
    {
        path = HomeFolder() + typed.substr(1);
    }
    else
    {
        path = Join(folder, typed);
    }
    // Trailing slashes are dropped, so a typed "docs/" resolves to the folder's "docs".
    const size_t end = path.find_last_not_of('/');
    return end == std::string::npos ? std::string("/") : path.substr(0, end + 1);
}

std::string ReplaceQuestion(const std::string& path)
{
    return Quoted(LastComponent(path)) + " already exists. Do you want to replace it?";
}

SDecision Decide(const std::string& folder, const std::string& typed, bool isOpen,
                 const std::vector<std::string>& types)
{
    if (typed.empty())
    {
        // An empty name decides nothing and returns the default-constructed decision.
        return {};
    }
    std::string path = ResolveTypedPath(folder, typed);
    // Paths travel on as UTF-8 text: a name in another encoding is listed but cannot be taken.
    if (ShownName(path) != path)
    {
        return {EOutcome::Refuse, path,
                "The name " + Quoted(LastComponent(path)) + " is not UTF-8 text and cannot be used."};
    }
    // An existing folder is entered in both panels, even when its name looks like a file's.
    if (IsFolder(path))
    {
        return {EOutcome::EnterFolder, path, {}};
    }
    const std::string parent = ParentFolder(path);
    // A trailing slash asked for a folder, and the check above found none.
    if (typed.back() == '/')
    {
        return {EOutcome::Refuse, path, "The folder " + Quoted(path) + " does not exist."};
    }
    if (!IsFolder(parent))
    {
        return {EOutcome::Refuse, path, "The folder " + Quoted(parent) + " does not exist."};
    }
    if (isOpen)
    {
        // A missing name without an accepted extension tries each type in order, and the first
        // existing non-folder wins: with types {"txt", "md"}, "notes" chooses "notes.md" when only
        // that exists.
        if (!Exists(path) && !HasAcceptedType(path, types))
        {
            for (const std::string& type : types)
            {
                if (Exists(path + "." + type) && !IsFolder(path + "." + type))
                {
                    return {EOutcome::Choose, path + "." + type, {}};
                }
            }
        }
        if (!Exists(path))
        {
            return {EOutcome::Refuse, path, "The file " + Quoted(LastComponent(path)) + " does not exist."};
        }
        if (!HasAcceptedType(path, types))
        {
            return {EOutcome::Refuse, path,
                    Quoted(LastComponent(path)) + " is not a file of the accepted types."};
        }
        return {EOutcome::Choose, path, {}};
    }
    if (!HasAcceptedType(path, types))
    {
        // types cannot be empty here, because an empty list accepts every name; "report" with
        // {"pdf"} becomes "report.pdf", while "report.PDF" is kept as typed.
        path += "." + types.front();
        if (IsFolder(path))
        {
            return {EOutcome::EnterFolder, path, {}};
        }
    }
    // Saving needs write and search permission on the parent, and errno from access gives the
    // reason shown.
    if (access(parent.c_str(), W_OK | X_OK) != 0)
    {
        return {EOutcome::Refuse, path,
                "You cannot save in the folder " + Quoted(parent) + ": " + std::strerror(errno) + "."};
    }
    if (Exists(path))
    {
        // The question is also asked for a name extended above, because the chooser processes are
        // not asked to confirm replacement themselves.
        return {EOutcome::AskReplace, path, ReplaceQuestion(path)};
    }
    return {EOutcome::Choose, path, {}};
}

} // namespace Zindel::Platform::AppKit::FilePanels
