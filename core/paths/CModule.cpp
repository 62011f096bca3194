// Finding the loaded image of a code address with the dynamic loader.
#include "core/paths/CModule.h"

#include "core/string/StringFunctions.h"
#include "platform/mach-o/dyld.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace Zindel::System
{

namespace
{

// The executable's path as a new[] text, or null when it cannot be had.
char* GetExecutablePath()
{
    uint32_t size = 0;
    if (_NSGetExecutablePath(nullptr, &size) == 0 || size == 0 || size == UINT32_MAX)
    {
        return nullptr;
    }
    uint32_t capacity = size + 1;
    auto path = std::make_unique<char[]>(capacity);
    if (_NSGetExecutablePath(path.get(), &capacity) != 0)
    {
        return nullptr;
    }
    return path.release();
}

void ModuleAnchor() {}

// The path as a new[] text, made absolute against the working folder when it is relative: the loader keeps
// a library's name as it was asked for, and that folder may change later. "." and ".." are resolved in the
// text only, without looking at the file system, so a link in the path stays.
char* MakeAbsolute(const char* path)
{
    if (path[0] == '/' || path[0] == '\0')
    {
        return Core::CreateTextCopy(path);
    }
    std::string folder;
    for (size_t size = 256; size <= 65536; size *= 2)
    {
        std::vector<char> buffer(size);
        if (getcwd(buffer.data(), buffer.size()) != nullptr)
        {
            folder = buffer.data();
            break;
        }
        if (errno != ERANGE)
        {
            break;
        }
    }
    if (folder.empty() || folder[0] != '/')
    {
        return Core::CreateTextCopy(path);
    }
    std::vector<std::string> parts;
    const auto addParts = [&parts](const std::string& text)
    {
        size_t start = 0;
        while (start <= text.size())
        {
            const size_t end = std::min(text.find('/', start), text.size());
            const std::string part = text.substr(start, end - start);
            if (part == "..")
            {
                if (!parts.empty())
                {
                    parts.pop_back();
                }
            }
            else if (!part.empty() && part != ".")
            {
                parts.push_back(part);
            }
            start = end + 1;
        }
    };
    addParts(folder);
    addParts(path);
    std::string absolute;
    for (const std::string& part : parts)
    {
        absolute += '/';
        absolute += part;
    }
    return Core::CreateTextCopy(absolute.empty() ? "/" : absolute.c_str());
}

} // namespace

CModule::CModule(const void* address)
{
    Describe(address);
}

CModule::~CModule()
{
    delete[] m_path;
}

CModule& CModule::GetModuleOf(CModule& out, const void* codeAddress)
{
    const void* address = codeAddress ? codeAddress : reinterpret_cast<const void*>(&ModuleAnchor);
    Dl_info info = {};
    const void* base = dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
    delete[] out.m_path;
    out.m_path = nullptr;
    out.Describe(base);
    return out;
}

const char* CModule::GetPath() const
{
    return m_path ? m_path : "";
}

const char* CModule::GetFileName() const
{
    const char* path = GetPath();
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void CModule::Describe(const void* address)
{
    m_handle = address;
    Dl_info info = {};
    link_map* map = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0)
    {
        m_path = GetExecutablePath();
        return;
    }
    m_handle = info.dli_fbase;
    // The loader names the main program only by the argv[0] it was started with, which may be
    // relative; the executable's own path is what the image's name means.
    const bool isMainProgram = map && (!map->l_name || map->l_name[0] == '\0');
    if (isMainProgram)
    {
        m_path = GetExecutablePath();
    }
    else if (info.dli_fname)
    {
        m_path = MakeAbsolute(info.dli_fname);
    }
}

} // namespace Zindel::System
