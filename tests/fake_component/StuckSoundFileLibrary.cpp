// A stand-in for libsndfile that gets stuck where a test asks, as the real one does on some files: put
// first on the library path, it makes halvex-host's sound files go through it. STUCK_SNDFILE_IN names the
// call that never returns ("open" for opening a file to read, "read", "write"); the call says on stdout that
// it is stuck, then waits through every signal. Every other call does a little of what the real one does:
// a file to read holds 8000 frames of silence, stereo at 8000 Hz, and whatever is written is dropped.
#include <sndfile.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{

// The only file handle there is: the library is asked for one file at a time in each direction.
struct SStuckFile
{
    int mode = 0;
    sf_count_t left = 0;
};

SStuckFile g_reading;
SStuckFile g_writing;

void GetStuckIf(const char* call)
{
    const char* stuck = std::getenv("STUCK_SNDFILE_IN");
    if (stuck == nullptr || std::strcmp(stuck, call) != 0)
    {
        return;
    }
    const char text[] = "stuck in libsndfile\n";
    if (write(STDOUT_FILENO, text, sizeof text - 1) < 0)
    {
        return;
    }
    // As a library that loops: a signal's handler runs, and the call goes on.
    for (;;)
    {
        pause();
    }
}

} // namespace

SNDFILE* sf_open_fd(int, int mode, SF_INFO* info, int)
{
    if (mode == SFM_READ)
    {
        GetStuckIf("open");
        info->frames = 8000;
        info->samplerate = 8000;
        info->channels = 2;
        info->format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        g_reading = SStuckFile{mode, info->frames};
        return reinterpret_cast<SNDFILE*>(&g_reading);
    }
    g_writing = SStuckFile{mode, 0};
    return reinterpret_cast<SNDFILE*>(&g_writing);
}

int sf_close(SNDFILE*)
{
    return 0;
}

int sf_command(SNDFILE*, int, void*, int)
{
    return 1;
}

int sf_error(SNDFILE*)
{
    return SF_ERR_NO_ERROR;
}

const char* sf_strerror(SNDFILE*)
{
    return "No error.";
}

const char* sf_error_number(int)
{
    return "No error.";
}

int sf_format_check(const SF_INFO*)
{
    return 1;
}

sf_count_t sf_readf_float(SNDFILE* file, float* samples, sf_count_t frames)
{
    GetStuckIf("read");
    auto* const stuck = reinterpret_cast<SStuckFile*>(file);
    const sf_count_t given = frames < stuck->left ? frames : stuck->left;
    std::memset(samples, 0, static_cast<size_t>(given) * 2 * sizeof(float));
    stuck->left -= given;
    return given;
}

sf_count_t sf_writef_float(SNDFILE*, const float*, sf_count_t frames)
{
    GetStuckIf("write");
    return frames;
}

sf_count_t sf_writef_int(SNDFILE*, const int*, sf_count_t frames)
{
    GetStuckIf("write");
    return frames;
}
