// The executable-path query answered from /proc/self/exe.
#include "platform/mach-o/dyld.h"

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// The link's target; empty when it cannot be read.
std::string ReadExecutableLink()
{
    // readlink does not say how long the target is: grow until it fits with room to spare.
    std::vector<char> buffer(256);
    for (;;)
    {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
        {
            return {};
        }
        if (static_cast<size_t>(length) < buffer.size())
        {
            return std::string(buffer.data(), static_cast<size_t>(length));
        }
        if (buffer.size() >= (size_t{1} << 24))
        {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

extern "C" int _NSGetExecutablePath(char* buf, uint32_t* bufsize)
{
    if (!bufsize)
    {
        return -1;
    }
    // A process's executable stays the same for its life, and callers ask twice per query (the size, then
    // the path): the link is read once.
    static const std::string path = ReadExecutableLink();
    if (path.empty())
    {
        *bufsize = 0;
        return -1;
    }
    const size_t needed = path.size() + 1;
    if (!buf || *bufsize < needed)
    {
        *bufsize = static_cast<uint32_t>(needed);
        return -1;
    }
    std::memcpy(buf, path.c_str(), needed);
    return 0;
}
