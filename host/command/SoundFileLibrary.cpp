// Loading libsndfile by its run-time name.
#include "host/command/SoundFileLibrary.h"

#include <dlfcn.h>

namespace Zindel::Host
{

namespace
{

template <typename TFunction>
bool Bind(void* library, const char* name, TFunction& function)
{
    function = reinterpret_cast<TFunction>(dlsym(library, name));
    return function != nullptr;
}

struct CLoaded
{
    SSoundFileLibrary functions{};
    std::string error;
};

CLoaded Load()
{
    CLoaded loaded;
    // The name the Debian package's run-time library carries; lazily bound, as the command's modules are.
    void* const library = dlopen("libsndfile.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
    {
        const char* reason = dlerror();
        loaded.error = std::string("cannot load libsndfile: ") + (reason ? reason : "unknown error");
        return loaded;
    }
    SSoundFileLibrary& f = loaded.functions;
    if (!(Bind(library, "sf_open_fd", f.open_fd) && Bind(library, "sf_close", f.close) &&
          Bind(library, "sf_command", f.command) && Bind(library, "sf_error", f.error) &&
          Bind(library, "sf_strerror", f.strerror) && Bind(library, "sf_error_number", f.error_number) &&
          Bind(library, "sf_format_check", f.format_check) &&
          Bind(library, "sf_readf_float", f.readf_float) &&
          Bind(library, "sf_writef_float", f.writef_float) && Bind(library, "sf_writef_int", f.writef_int)))
    {
        loaded.error = "cannot load libsndfile: a function is missing from it";
    }
    return loaded;
}

} // namespace

const SSoundFileLibrary* LoadSoundFileLibrary(std::string& error)
{
    // Loaded once; the command's jobs run on one thread, and a static's start is thread-safe anyway.
    static const CLoaded loaded = Load();
    if (!loaded.error.empty())
    {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

} // namespace Zindel::Host
