// A component's shared library loaded into the host, with its entry.
#pragma once

#include "platform/CoreServices/Components.h"

#include <memory>
#include <string>

namespace Zindel::Host
{

class CComponentLibrary
{
public:
    static constexpr const char* kEntryName = "CAUPlugEntry";

    // Loads the library at `path` and finds its entry. Null, with a message in `error`, for an empty
    // path, a file that cannot be loaded as a shared library, or a library without the entry. A path
    // without "/" names a file in the current folder, never one found on the library search path.
    static std::shared_ptr<CComponentLibrary> Load(const std::string& path, std::string& error);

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
