// libsndfile, loaded the first time a job needs a format that the command does not read or write itself:
// a plain WAV render then maps none of its codec libraries.
#pragma once

#include <sndfile.h>

#include <string>

namespace Zindel::Host
{

// The library's functions that the command calls.
struct SSoundFileLibrary
{
    decltype(&sf_open_fd) open_fd;
    decltype(&sf_close) close;
    decltype(&sf_command) command;
    decltype(&sf_error) error;
    decltype(&sf_strerror) strerror;
    decltype(&sf_error_number) error_number;
    decltype(&sf_format_check) format_check;
    decltype(&sf_readf_float) readf_float;
    decltype(&sf_writef_float) writef_float;
    decltype(&sf_writef_int) writef_int;
};

// The library, loaded on the first call and kept to the process's end; null with a message in `error`
// when it cannot be loaded.
const SSoundFileLibrary* LoadSoundFileLibrary(std::string& error);

} // namespace Zindel::Host
