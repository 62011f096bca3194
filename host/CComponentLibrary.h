// A component's shared library loaded into the host, with its entry.
#pragma once

#include "platform/CoreServices/Components.h"

#include <memory>
#include <string>

namespace Zindel::Host
{

// How the dynamic loader is asked to load a component. The host loads with neither; other hosts use either,
// and a component must work the same whichever they choose, so tests load it both ways.
struct CLoaderFlags
{
    // The library's symbols serve every library loaded after it (RTLD_GLOBAL).
    bool global = false;
    // Every function is bound when the library is loaded, not on its first call (RTLD_NOW).
    bool bindNow = false;
};

class CComponentLibrary
{
public:
    static constexpr const char* kEntryName = "CAUPlugEntry";

    // Loads the library at `path` and finds its entry. Null, with a message in `error`, for an empty
    // path, a file that cannot be loaded as a shared library, or a library without the entry. A path
    // without "/" names a file in the current folder, never one found on the library search path.
    static std::shared_ptr<CComponentLibrary> Load(const std::string& path, std::string& error,
                                                   CLoaderFlags flags = {});

    // Keeps the library, and what it brought in, loaded for the rest of the process even after this
    // object goes: its static objects are destroyed at process exit instead. A command that exits after
    // its run wants this, since libraries with thread-local storage that a component brings in and
    // unloads before exit leave stale records that a leak checker at exit trips over.
    void KeepLoadedUntilExit() const;

    CComponentLibrary(const CComponentLibrary&) = delete;
    CComponentLibrary& operator=(const CComponentLibrary&) = delete;
    // Unloads the library; instances keep their library alive through their shared reference.
    ~CComponentLibrary();

    ComponentRoutine GetEntry() const { return m_entry; }
    const std::string& GetPath() const { return m_path; }

private:
    CComponentLibrary(std::string path, void* handle, ComponentRoutine entry);

    const std::string m_path;
    void* const m_handle;
    const ComponentRoutine m_entry;
};

} // namespace Zindel::Host
