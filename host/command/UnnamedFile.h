// Files without a name in the temporary folder ($TMPDIR, else /tmp), which nothing leaves behind however
// the process ends: standard input and output kept whole while they are read or written.
#pragma once

#include <string>

namespace Zindel::Host
{

// A new unnamed file, close-on-exec, or -1 with errno set.
int CreateUnnamedFile();

// A stream (standard input, a pipe, a device) copied whole into an unnamed file, so that it can be read
// like any file: its length known, its chunks walked before a library reads it. The file's descriptor,
// read from its start, or -1 with a message in `error`; `name` is the stream as messages name it.
int CopyToUnnamedFile(int source, const std::string& name, std::string& error);

} // namespace Zindel::Host
