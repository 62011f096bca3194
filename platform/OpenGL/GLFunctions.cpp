// The GL function table: straight calls into Mesa, or calls that are recorded first.
#include "platform/OpenGL/GLFunctions.h"
#include "platform/OpenGL/MesaLibrary.h"

#include <GL/glu.h>
#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace
{

// Guards the record vector: every append, count, read and clear takes this lock, so calls recorded
// on several threads cannot interleave inside the vector.
std::mutex g_recordLock;
// The vector is a function-local static, so it is built on first use, before any recorded call or
// query can reach it, whatever order globals are initialized in.
std::vector<ZindelGLCall>& Record()
{
    static std::vector<ZindelGLCall> calls;
    return calls;
}

// Appends one call with its values, as doubles.
class CRecorder
{
public:
    explicit CRecorder(const char* name) : m_name(name) {}

    // The recorded values arrive as a parenthesized list from the table, so each call site records
    // only what its entry names; slots past count are zero-filled by the aggregate initializer.
    template <class... TValues>
    void operator()(TValues... values) const
    {
        // Sixteen is exactly the glMultMatrixf entry's matrix, the longest recorded list; an entry
        // recording more fails to compile rather than overrun values.
        static_assert(sizeof...(values) <= 16, "a call records at most 16 values");
        // The call is built before the lock is taken, so only the push_back is serialized.
        ZindelGLCall call{m_name, static_cast<int>(sizeof...(values)), {static_cast<double>(values)...}};
        const std::lock_guard<std::mutex> lock(g_recordLock);
        Record().push_back(call);
    }

private:
    const char* const m_name;
};

// Each static member records its values under the GL function's own name and then forwards the
// same arguments to the loaded Mesa table, returning its result.
struct SRecording
{
#define ZINDEL_GL_RECORDING(result, name, parameters, arguments, recorded)                                   \
    static result name parameters                                                                            \
    {                                                                                                        \
        CRecorder(#name) recorded;                                                                           \
        return Zindel::Platform::OpenGL::Mesa().gl.name arguments;                                           \
    }
    ZINDEL_GL_FUNCTIONS(ZINDEL_GL_RECORDING)
#undef ZINDEL_GL_RECORDING
};

// Filled in table order, the same order in which ZindelGLFunctions declares its members, so each
// pointer lands in the member of the same name.
const ZindelGLFunctions g_recording = {
#define ZINDEL_GL_RECORDED(result, name, parameters, arguments, recorded) &SRecording::name,
    ZINDEL_GL_FUNCTIONS(ZINDEL_GL_RECORDED)
#undef ZINDEL_GL_RECORDED
};

// Null: straight to the library.
std::atomic<const ZindelGLFunctions*> g_active{nullptr};

// Finds the call in the renderer, else in GLU; counts what is missing.
template <class TFunction>
void Find(TFunction& function, const char* name, void* renderer, void* glu, bool& all)
{
    // The renderer is searched first, so a call both libraries export binds to the renderer's; a
    // name found in neither leaves the pointer null.
    void* symbol = dlsym(renderer, name);
    if (symbol == nullptr)
    {
        symbol = dlsym(glu, name);
    }
    function = reinterpret_cast<TFunction>(symbol);
    // Every lookup still runs after a miss, but all stays false once any one fails.
    all = all && symbol != nullptr;
}

Zindel::Platform::OpenGL::SMesa Load()
{
    Zindel::Platform::OpenGL::SMesa mesa;
    // The renderer first and global: GLU's own GL calls then bind to it rather than to the system's GL
    // dispatch that GLU brings in.
    void* renderer = dlopen("libOSMesa.so.8", RTLD_NOW | RTLD_GLOBAL);
    // GLU is opened only once the renderer loaded; if either fails, every pointer stays null and
    // loaded stays false.
    void* glu = renderer != nullptr ? dlopen("libGLU.so.1", RTLD_NOW | RTLD_GLOBAL) : nullptr;
    if (glu == nullptr)
    {
        return mesa;
    }
    bool all = true;
#define ZINDEL_GL_FIND(result, name, parameters, arguments, recorded)                                        \
    Find(mesa.gl.name, #name, renderer, glu, all);
    ZINDEL_GL_FUNCTIONS(ZINDEL_GL_FIND)
#undef ZINDEL_GL_FIND
    Find(mesa.createContextExt, "OSMesaCreateContextExt", renderer, glu, all);
    Find(mesa.makeCurrent, "OSMesaMakeCurrent", renderer, glu, all);
    Find(mesa.destroyContext, "OSMesaDestroyContext", renderer, glu, all);
    Find(mesa.getIntegerv, "OSMesaGetIntegerv", renderer, glu, all);
    // True only when every table call and all four renderer calls were found.
    mesa.loaded = all;
    return mesa;
}

} // namespace

namespace Zindel::Platform::OpenGL
{

const SMesa& Mesa()
{
    // A function-local static: Load runs once even with concurrent first callers, and a failed
    // load is never retried.
    static const SMesa mesa = Load();
    return mesa;
}

} // namespace Zindel::Platform::OpenGL

const ZindelGLFunctions* ZindelGLGetFunctions()
{
    // Acquire pairs with the release store in ZindelGLSetRecording, so a thread that sees the
    // recording table also sees it fully built.
    const ZindelGLFunctions* active = g_active.load(std::memory_order_acquire);
    return active != nullptr ? active : &Zindel::Platform::OpenGL::Mesa().gl;
}

void ZindelGLSetRecording(bool on)
{
    if (on)
    {
        // The old record is cleared before the recording table is published, so the new record
        // starts empty.
        ZindelGLClearRecord();
    }
    g_active.store(on ? &g_recording : nullptr, std::memory_order_release);
}

bool ZindelGLIsRecording()
{
    // Compares against the table's address, so this is true only while the recording table is
    // installed.
    return ZindelGLGetFunctions() == &g_recording;
}

size_t ZindelGLRecordedCallCount()
{
    const std::lock_guard<std::mutex> lock(g_recordLock);
    return Record().size();
}

bool ZindelGLGetRecordedCall(size_t index, ZindelGLCall* out)
{
    const std::lock_guard<std::mutex> lock(g_recordLock);
    // Nothing is written for a null out or an index past the end.
    if (out == nullptr || index >= Record().size())
    {
        return false;
    }
    *out = Record()[index];
    return true;
}

void ZindelGLClearRecord()
{
    const std::lock_guard<std::mutex> lock(g_recordLock);
    Record().clear();
}
