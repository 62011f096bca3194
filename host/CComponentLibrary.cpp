// Loading component libraries with the dynamic loader.
#include "host/CComponentLibrary.h"

#include <dlfcn.h>

namespace Zindel::Host
{

std::shared_ptr<CComponentLibrary> CComponentLibrary::Load(const std::string& path, std::string& error)
{
    error.clear();
    if (path.empty())
    {
        error = "no component path given";
        return nullptr;
    }
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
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

CComponentLibrary::~CComponentLibrary()
{
    dlclose(m_handle);
}

} // namespace Zindel::Host
