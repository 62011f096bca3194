// Mesa's off-screen renderer and GLU, loaded by the first pixel format or GL call that needs them, so that a
// process which never draws in 3D never loads them (they bring a whole compiler with them).
#pragma once

#include "platform/OpenGL/GLFunctions.h"

#include <GL/osmesa.h>

namespace Zindel::Platform::OpenGL
{

struct SMesa
{
    // False when either library or one of its calls is missing: pixel formats are then refused.
    bool loaded = false;
    ZindelGLFunctions gl{};
    decltype(&::OSMesaCreateContextExt) createContextExt = nullptr;
    decltype(&::OSMesaMakeCurrent) makeCurrent = nullptr;
    decltype(&::OSMesaDestroyContext) destroyContext = nullptr;
    decltype(&::OSMesaGetIntegerv) getIntegerv = nullptr;
};

// Loads the libraries on the first call, on any thread; they stay loaded.
const SMesa& Mesa();

} // namespace Zindel::Platform::OpenGL
