// Folder creation and file tests over the POSIX calls.
#include "core/paths/FileFunctions.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Zindel::System
{

bool MakeDirectory(const char* path)
{
    if (!path)
    {
        return false;
    }
    if (mkdir(path, 0700) == 0)
    {
        return true;
    }
    if (errno != EEXIST)
    {
        return false;
    }
    // EEXIST also answers for a plain file of that name, which is no folder to put anything in.
    struct stat info = {};
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeDirectories(const char* path)
{
    if (!path || !*path)
    {
        return false;
    }
    const std::string whole(path);
    // Every prefix that ends before a "/" (the root itself excluded) is a folder to make first.
    for (std::string::size_type slash = whole.find('/', 1); slash != std::string::npos;
         slash = whole.find('/', slash + 1))
    {
        if (slash > 0 && whole[slash - 1] != '/')
        {
            MakeDirectory(whole.substr(0, slash).c_str());
        }
    }
    return MakeDirectory(path);
}

bool FileExists(const char* path)
{
    return path && access(path, F_OK) == 0;
}

} // namespace Zindel::System
