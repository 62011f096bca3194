// Finding the loaded image of a code address with the dynamic loader.
#include "core/paths/CModule.h"

#include "core/string/StringFunctions.h"
#include "platform/mach-o/dyld.h"

#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <memory>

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
        m_path = Core::CreateTextCopy(info.dli_fname);
    }
}

} // namespace Zindel::System
