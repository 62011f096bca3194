// Writing a file under a temporary name and renaming it when complete.
#include "host/command/CPendingFile.h"
#include "host/command/Interruption.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Zindel::Host
{

namespace
{

// Replaced files from this size on are removed on a thread of their own.
constexpr int64_t kThreadedRemovalBytes = int64_t{4} << 20;

std::string Reason()
{
    return std::strerror(errno);
}

// The permissions open() would give a new file: 0666 less the process's mask, which can only be read by
// setting it.
mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

CPendingFile::~CPendingFile()
{
    Discard();
}

bool CPendingFile::Create(const std::string& path, std::string& error)
{
    Discard();
    if (path.empty())
    {
        error = "no output path given";
        return false;
    }
    std::vector<char> pattern(path.begin(), path.end());
    const char suffix[] = ".partial-XXXXXX";
    pattern.insert(pattern.end(), suffix, suffix + sizeof suffix);
    // Close-on-exec, as every descriptor of the command: a GUI run may start a helper process.
    const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
    {
        error = "cannot create \"" + path + "\": " + Reason();
        return false;
    }
    m_path = path;
    m_temporaryPath = pattern.data();
    m_descriptor = descriptor;
    m_unfinishedKey = NoteUnfinishedFile(m_temporaryPath, m_path);
    if (fchmod(descriptor, NewFileMode()) != 0)
    {
        error = "cannot set the permissions of \"" + m_temporaryPath + "\": " + Reason();
        Discard();
        return false;
    }
    return true;
}

bool CPendingFile::Write(const void* data, size_t size, std::string& error)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t written = m_descriptor < 0 ? -1 : write(m_descriptor, bytes, size);
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        if (written <= 0)
        {
            error =
                "cannot write \"" + m_path + "\": " + (m_descriptor < 0 ? "the file is not open" : Reason());
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool CPendingFile::Commit(std::string& error)
{
    if (m_descriptor < 0)
    {
        error = "cannot complete \"" + m_path + "\": the file is not open";
        return false;
    }
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (close(descriptor) != 0)
    {
        error = "cannot write \"" + m_path + "\": " + Reason();
        Discard();
        return false;
    }
    if (!Replace(error))
    {
        Discard();
        return false;
    }
    // Once renamed, the temporary name holds nothing of ours but a replaced file on its way out.
    ForgetUnfinishedFile(m_unfinishedKey);
    m_unfinishedKey = -1;
    m_temporaryPath.clear();
    return true;
}

bool CPendingFile::Replace(std::string& error)
{
    // Only a regular file is swapped: anything else at the path gets what a plain rename does with it
    // (a directory refuses it, a symbolic link is replaced, not followed).
    struct stat existing
    {
    };
    if (lstat(m_path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        renameat2(AT_FDCWD, m_temporaryPath.c_str(), AT_FDCWD, m_path.c_str(), RENAME_EXCHANGE) == 0)
    {
        // A small file's blocks are freed faster than a thread starts.
        if (static_cast<int64_t>(existing.st_blocks) * 512 < kThreadedRemovalBytes)
        {
            unlink(m_temporaryPath.c_str());
            return true;
        }
        try
        {
            m_removal = std::thread([replaced = m_temporaryPath] { unlink(replaced.c_str()); });
        }
        catch (const std::system_error&)
        {
            unlink(m_temporaryPath.c_str());
        }
        return true;
    }
    if (std::rename(m_temporaryPath.c_str(), m_path.c_str()) != 0)
    {
        error = "cannot rename \"" + m_temporaryPath + "\" to \"" + m_path + "\": " + Reason();
        return false;
    }
    return true;
}

void CPendingFile::Discard()
{
    if (m_removal.joinable())
    {
        m_removal.join();
    }
    if (m_descriptor >= 0)
    {
        close(m_descriptor);
    }
    m_descriptor = -1;
    if (!m_temporaryPath.empty())
    {
        unlink(m_temporaryPath.c_str());
    }
    ForgetUnfinishedFile(m_unfinishedKey);
    m_unfinishedKey = -1;
    m_temporaryPath.clear();
}

} // namespace Zindel::Host
