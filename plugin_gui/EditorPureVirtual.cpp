// The editor library's own handler of a call to a pure virtual function.
//
// Every abstract class's table of virtual functions points its pure entries at this handler. Taken from
// the C++ run time, each of those entries (some 16,000 in the editor's interfaces) is a relocation against
// a symbol, which the loader looks up and whose table stays resident. Defined here, and kept local by the
// library's version script, the entries are bound when the library is linked and load as packed relative
// relocations. It does what the run time's handler does: the call is a fault of the program.
#include <cxxabi.h>
#include <exception>
#include <unistd.h>

extern "C" void __cxxabiv1::__cxa_pure_virtual()
{
    static const char kMessage[] = "pure virtual method called\n";
    // Only what is safe wherever the fault happens: no allocation, no stream.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    std::terminate();
}
