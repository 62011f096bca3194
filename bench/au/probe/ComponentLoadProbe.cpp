// Loads a component, opens and closes one instance, and prints how long that took in nanoseconds: the
// load benchmark runs it as a fresh process each time, since a loaded component stays loaded.
#include "host/CAudioUnitInstance.h"
#include "host/CComponentLibrary.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <component>\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    const auto library = Zindel::Host::CComponentLibrary::Load(argv[1], error);
    if (library == nullptr)
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    {
        Zindel::Host::CAudioUnitInstance instance(library);
        if (instance.Open() != 0 || instance.Close() != 0)
        {
            std::fprintf(stderr, "the instance did not open and close\n");
            return 1;
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%lld\n", static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()));
    std::fflush(stdout);
    // What the process holds goes with it; tearing it down is no part of the figure.
    _exit(0);
}
