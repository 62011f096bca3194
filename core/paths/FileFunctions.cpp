// Folder creation and file tests over the POSIX calls.
#include "core/paths/FileFunctions.h"

#include <cerrno>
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

bool FileExists(const char* path)
{
    return path && access(path, F_OK) == 0;
}

} // namespace Zindel::System
