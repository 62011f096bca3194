// Unnamed temporary files, and streams copied into them.
#include "host/command/UnnamedFile.h"
#include "host/command/Interruption.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace Zindel::Host
{

// Builds the pattern from $TMPDIR when it is set and not empty, else /tmp; mkostemp replaces the
// six X's with a unique suffix and opens the file close-on-exec. On failure it returns -1 with
// errno left as mkostemp set it.
int CreateUnnamedFile()
{
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/halvex-host-XXXXXX";
    const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor >= 0)
    {
        // Unlinking at once removes the name while the descriptor stays open, so the file's space
        // is freed when the last descriptor is closed.
        unlink(pattern.c_str());
    }
    return descriptor;
}

int CopyToUnnamedFile(int source, const std::string& name, std::string& error)
{
    const int descriptor = CreateUnnamedFile();
    if (descriptor < 0)
    {
        error = "cannot create a temporary file for " + name + ": " + std::string(std::strerror(errno));
        return -1;
    }
    // A writer that never ends its stream must not keep the command from a signal.
    const CAbandonableCall abandonable;
    // Reads in chunks of 1 << 16 = 65536 bytes.
    std::vector<char> buffer(1 << 16);
    for (;;)
    {
        const ssize_t read = ::read(source, buffer.data(), buffer.size());
        // An interrupted read is retried. A read of 0 ends the stream, and any other failure
        // closes the new file so its descriptor is not left open.
        if (read < 0 && errno == EINTR)
        {
            continue;
        }
        if (read <= 0)
        {
            if (read < 0)
            {
                error = "cannot read " + name + ": " + std::string(std::strerror(errno));
                close(descriptor);
                return -1;
            }
            break;
        }
        // A write may take fewer bytes than asked, so `done` advances until the whole chunk is
        // written: a read of 65536 with a first write of 40000 asks next for 25536. A write of 0
        // counts as failure so the loop cannot spin.
        for (ssize_t done = 0; done < read;)
        {
            const ssize_t written =
                ::write(descriptor, buffer.data() + done, static_cast<size_t>(read - done));
            if (written < 0 && errno == EINTR)
            {
                continue;
            }
            if (written <= 0)
            {
                error = "cannot keep " + name + " in a temporary file: " + std::string(std::strerror(errno));
                close(descriptor);
                return -1;
            }
            done += written;
        }
    }
    // The writes left the position at the end, so the file is rewound for the caller to read from
    // its start.
    if (lseek(descriptor, 0, SEEK_SET) != 0)
    {
        error = "cannot read back " + name + ": " + std::string(std::strerror(errno));
        close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace Zindel::Host
