// Each library of a component handles a call to a pure virtual function itself.
//
// Every abstract class's table of virtual functions points its pure entries at this handler. Taken from
// the C++ run time, each of those entries (thousands in the framework's interfaces) is a relocation
// against a symbol, which the loader looks up while the library loads. Defined here, hidden, in each of
// the component's libraries, the entries are bound when the library is linked and load as packed relative
// relocations. It does what the run time's handler does: the call is a fault of the program.
#include <exception>
#include <unistd.h>

// Declared here rather than through <cxxabi.h>, which declares it visible.
extern "C" [[noreturn]] __attribute__((visibility("hidden"))) void __cxa_pure_virtual();

extern "C" void __cxa_pure_virtual()
{
    static const char kMessage[] = "pure virtual method called\n";
    // Only what is safe wherever the fault happens: no allocation, no stream.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    std::terminate();
}
