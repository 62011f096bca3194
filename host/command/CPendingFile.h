// An output file written under a temporary name beside its final path and renamed into place only when
// it is complete, so a failed or interrupted job never leaves a partial file under the final name; a
// signal that ends the process at once removes the temporary file too.
#pragma once

#include <cstddef>
#include <string>
#include <thread>

namespace Zindel::Host
{

class CPendingFile
{
public:
    CPendingFile() = default;
    CPendingFile(const CPendingFile&) = delete;
    CPendingFile& operator=(const CPendingFile&) = delete;
    // Removes the temporary file unless it was committed, and waits for a replaced file's removal.
    ~CPendingFile();

    // Creates the temporary file in the folder of `path`, with the permissions a new file gets there.
    bool Create(const std::string& path, std::string& error);
    // -1 before Create and after Commit or Discard.
    int GetDescriptor() const { return m_descriptor; }
    const std::string& GetPath() const { return m_path; }
    bool Write(const void* data, size_t size, std::string& error);
    // Closes the file and renames it to its final path, replacing what was there. A large regular file
    // that was there is swapped out and removed on a thread of its own, since freeing its blocks can take
    // tens of milliseconds; a small one is removed at once.
    bool Commit(std::string& error);
    // Removes an uncommitted temporary file, and waits for a replaced file's removal.
    void Discard();

private:
    bool Replace(std::string& error);

    std::string m_path;
    std::string m_temporaryPath;
    int m_descriptor = -1;
    // The temporary file's entry among those a signal removes, while it exists under its temporary name.
    int m_unfinishedKey = -1;
    std::thread m_removal;
};

} // namespace Zindel::Host
