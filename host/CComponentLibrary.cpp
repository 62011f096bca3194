// Loading component libraries with the dynamic loader.
#include "host/CComponentLibrary.h"

#include <dlfcn.h>

namespace Zindel::Host
{

namespace
{

// A path without "/" names a file in the current folder, never one on the library search path.
std::string LoadablePath(const std::string& path)
{
    return path.find('/') == std::string::npos ? "./" + path : path;
}

} // namespace

std::shared_ptr<CComponentLibrary> CComponentLibrary::Load(const std::string& path, std::string& error,
                                                           CLoaderFlags flags)
{
    error.clear();
    if (path.empty())
    {
        error = "no component path given";
        return nullptr;
    }
    const std::string file = LoadablePath(path);
    // Unless asked otherwise, functions are bound on their first call: a component brings dozens of
    // libraries, and binding all of their functions up front, most never called by a render, costs start-up
    // time. Components are linked with no undefined symbols, so a missing function still shows when the
    // component is built.
    void* handle = dlopen(file.c_str(),
                          (flags.bindNow ? RTLD_NOW : RTLD_LAZY) | (flags.global ? RTLD_GLOBAL : RTLD_LOCAL));
    if (!handle)
    {
        const char* reason = dlerror();
        error = "cannot load component \"" + path + "\": " + (reason ? reason : "unknown error");
        return nullptr;
    }
    dlerror();
    void* symbol = dlsym(handle, kEntryName);
    if (!symbol)
    {
        dlclose(handle);
        error = "\"" + path + "\" is not a component: it exports no " + kEntryName;
        return nullptr;
    }
    return std::shared_ptr<CComponentLibrary>(
        new CComponentLibrary(path, handle, reinterpret_cast<ComponentRoutine>(symbol)));
}

CComponentLibrary::CComponentLibrary(std::string path, void* handle, ComponentRoutine entry)
    : m_path(std::move(path)), m_handle(handle), m_entry(entry)
{
}

void CComponentLibrary::KeepLoadedUntilExit() const
{
    // A second reference that is never dropped, and the loader told never to unload the library.
    dlopen(LoadablePath(m_path).c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

CComponentLibrary::~CComponentLibrary()
{
    dlclose(m_handle);
}

} // namespace Zindel::Host
