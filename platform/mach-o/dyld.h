// The dynamic loader's query for the path of the running executable.
#pragma once

#include <cstdint>

extern "C"
{

    // Copies the executable's path, with its terminator, into buf and returns 0 when *bufsize bytes
    // hold it. Otherwise returns -1, writes nothing and stores the size needed in *bufsize (0 when the
    // path cannot be found at all). A null bufsize returns -1.
    int _NSGetExecutablePath(char* buf, uint32_t* bufsize);

} // extern "C"
