// Temporary folders for tests that touch the file system.
#include "support/CTempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

// mkdtemp rewrites the XXXXXX in place, so it needs a writable copy ending in NUL; if there is no
// temp directory or creation fails, the path stays empty.
CTempFolder::CTempFolder()
{
    std::error_code error;
    const std::string pattern = (std::filesystem::temp_directory_path(error) / "zindel-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!error && mkdtemp(buffer.data()))
    {
        m_path = buffer.data();
    }
}

// Removal reports through an error code and never throws from the destructor; an empty path means
// there is nothing to remove.
CTempFolder::~CTempFolder()
{
    if (!m_path.empty())
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
}
