// The GL function table: straight calls into Mesa, or calls that are recorded first.
#include "platform/OpenGL/GLFunctions.h"

#include <GL/glu.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace
{

std::mutex g_recordLock;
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

    template <class... TValues>
    void operator()(TValues... values) const
    {
        static_assert(sizeof...(values) <= 16, "a call records at most 16 values");
        ZindelGLCall call{m_name, static_cast<int>(sizeof...(values)), {static_cast<double>(values)...}};
        const std::lock_guard<std::mutex> lock(g_recordLock);
        Record().push_back(call);
    }

private:
    const char* const m_name;
};

const ZindelGLFunctions g_direct = {
#define ZINDEL_GL_DIRECT(result, name, parameters, arguments, recorded) &::name,
    ZINDEL_GL_FUNCTIONS(ZINDEL_GL_DIRECT)
#undef ZINDEL_GL_DIRECT
};

struct SRecording
{
#define ZINDEL_GL_RECORDING(result, name, parameters, arguments, recorded)                                   \
    static result name parameters                                                                            \
    {                                                                                                        \
        CRecorder(#name) recorded;                                                                           \
        return ::name arguments;                                                                             \
    }
    ZINDEL_GL_FUNCTIONS(ZINDEL_GL_RECORDING)
#undef ZINDEL_GL_RECORDING
};

const ZindelGLFunctions g_recording = {
#define ZINDEL_GL_RECORDED(result, name, parameters, arguments, recorded) &SRecording::name,
    ZINDEL_GL_FUNCTIONS(ZINDEL_GL_RECORDED)
#undef ZINDEL_GL_RECORDED
};

std::atomic<const ZindelGLFunctions*> g_active{&g_direct};

} // namespace

const ZindelGLFunctions* ZindelGLGetFunctions()
{
    return g_active.load(std::memory_order_acquire);
}

void ZindelGLSetRecording(bool on)
{
    if (on)
    {
        ZindelGLClearRecord();
    }
    g_active.store(on ? &g_recording : &g_direct, std::memory_order_release);
}

bool ZindelGLIsRecording()
{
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
