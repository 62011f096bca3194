// Settings of the software renderer for every test program that renders: no shader cache in the home
// folder, no renderer threads, and one vector width whatever the processor, so images do not vary (the leak
// check's settings for these programs are in LeakCheckSettings.cpp).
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
