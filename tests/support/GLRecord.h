// Recording the GL calls of a scope through the GL function table, as texts like "glViewport(0, 0, 40, 30)".
#pragma once

#include "platform/OpenGL/GLFunctions.h"

#include <cstdio>
#include <string>
#include <vector>

namespace ZindelTesting
{

// Records from construction until destruction (or Stop).
class CGLRecording
{
public:
    CGLRecording() { ZindelGLSetRecording(true); }
    CGLRecording(const CGLRecording&) = delete;
    CGLRecording& operator=(const CGLRecording&) = delete;
    ~CGLRecording() { Stop(); }

    void Stop() { ZindelGLSetRecording(false); }
    // Forgets what was recorded so far and goes on recording.
    void Clear() { ZindelGLClearRecord(); }

    std::vector<ZindelGLCall> Calls() const
    {
        std::vector<ZindelGLCall> calls(ZindelGLRecordedCallCount());
        for (size_t i = 0; i < calls.size(); ++i)
        {
            ZindelGLGetRecordedCall(i, &calls[i]);
        }
        return calls;
    }

    // Each call as its name and its values (%g, so 0.1f shows as 0.1).
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const ZindelGLCall& call : Calls())
        {
            texts.push_back(Text(call));
        }
        return texts;
    }

    // How many calls of the name were recorded.
    size_t Count(const std::string& name) const
    {
        size_t count = 0;
        for (const ZindelGLCall& call : Calls())
        {
            count += name == call.name ? 1 : 0;
        }
        return count;
    }

    static std::string Text(const ZindelGLCall& call)
    {
        std::string text = std::string(call.name) + "(";
        for (int i = 0; i < call.count; ++i)
        {
            char value[32];
            std::snprintf(value, sizeof value, "%s%g", i > 0 ? ", " : "", call.values[i]);
            text += value;
        }
        return text + ")";
    }
};

} // namespace ZindelTesting
