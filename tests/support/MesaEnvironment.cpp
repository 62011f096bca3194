// Settings of the software renderer for every test program that renders: no shader cache in the home
// folder, no renderer threads, and one vector width whatever the processor, so images do not vary; and the
// renderer's own allocations that it keeps until the process ends are not reported as leaks.
#include <cstdlib>

namespace
{

[[maybe_unused]] const bool g_mesaEnvironment = []
{
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    setenv("LP_NUM_THREADS", "0", 1);
    setenv("LP_NATIVE_VECTOR_WIDTH", "128", 1);
    return true;
}();

} // namespace

// Read by the leak checker of the address-sanitizer build; unused otherwise.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libOSMesa.so\n";
}
