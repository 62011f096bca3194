// Scaffolding of the 3D tests: a current software context for recorded GL calls, axes, surfaces and curves
// given by small functions, and reading vertices and colours back from a record.
#pragma once

#include "datamodel/objects/CParamInfo.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"
#include "platform/OpenGL/OpenGL.h"
#include "support/GLRecord.h"

#include <functional>
#include <string>
#include <vector>

namespace ZindelTesting
{

// A context of one pixel, current for the scope, so that recorded calls reach a renderer.
class CCurrentGLContext
{
public:
    CCurrentGLContext()
    {
        const NSOpenGLPixelFormatAttribute list[] = {NSOpenGLPFADepthSize, 24, 0};
        const SEL alloc = sel_registerName("alloc");
        const id format = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSOpenGLPixelFormat"), alloc),
                                         sel_registerName("initWithAttributes:"), list);
        m_context = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSOpenGLContext"), alloc),
                                   sel_registerName("initWithFormat:shareContext:"), format, (id) nullptr);
        ZindelSend<void>(format, sel_registerName("release"));
        ZindelSend<void>(m_context, sel_registerName("makeCurrentContext"));
    }
    CCurrentGLContext(const CCurrentGLContext&) = delete;
    CCurrentGLContext& operator=(const CCurrentGLContext&) = delete;
    ~CCurrentGLContext()
    {
        ZindelSend<void>(objc_getClass("NSOpenGLContext"), sel_registerName("clearCurrentContext"));
        ZindelSend<void>(m_context, sel_registerName("release"));
    }

private:
    id m_context = nullptr;
};

// A real axis from min to max with its default (origin) at `origin`.
inline Zindel::DataModel::Objects::CParamInfo RealAxis(float min = 0, float max = 1, float origin = 0)
{
    return Zindel::DataModel::Objects::CParamInfo(Zindel::DataModel::Objects::ParamKind::kReal, "", "", "",
                                                  nullptr, min, max, origin, true);
}

// An integer axis from min to max: max - min + 1 positions.
inline Zindel::DataModel::Objects::CParamInfo IntegerAxis(float min, float max)
{
    return Zindel::DataModel::Objects::CParamInfo(Zindel::DataModel::Objects::ParamKind::kInteger, "", "", "",
                                                  nullptr, min, max, min, true);
}

// f(x, y) given by a function object.
class CSurfaceFunction : public Zindel::Math::IBinaryFunction
{
public:
    explicit CSurfaceFunction(std::function<float(float, float)> f) : m_f(std::move(f)) {}
    bool Serialize(Zindel::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{test surface function}"; }
    float GetValue(float x, float y) const override { return m_f(x, y); }
    IBinaryFunction* Clone() const override { return new CSurfaceFunction(*this); }

private:
    std::function<float(float, float)> m_f;
};

// f(x) given by a function object.
class CCurveFunction : public Zindel::Math::IFunction
{
public:
    explicit CCurveFunction(std::function<float(float)> f) : m_f(std::move(f)) {}
    bool Serialize(Zindel::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{test curve function}"; }
    float GetValue(float x) const override { return m_f(x); }
    IFunction* Clone() const override { return new CCurveFunction(*this); }

private:
    std::function<float(float)> m_f;
};

// A vertex as drawn, with the colour set last before it (r, g, b, a; -1 when none was).
struct SVertex
{
    float x, y, z;
    float color[4];
};

// The vertices of the record, in order.
inline std::vector<SVertex> Vertices(const std::vector<ZindelGLCall>& calls)
{
    std::vector<SVertex> vertices;
    float color[4] = {-1, -1, -1, -1};
    for (const ZindelGLCall& call : calls)
    {
        const std::string name = call.name;
        if (name == "glColor4f" || name == "glColor3f")
        {
            for (int i = 0; i < 4; ++i)
            {
                color[i] = i < call.count ? static_cast<float>(call.values[i]) : 1.0f;
            }
        }
        else if (name == "glVertex3f")
        {
            vertices.push_back(SVertex{static_cast<float>(call.values[0]),
                                       static_cast<float>(call.values[1]),
                                       static_cast<float>(call.values[2]),
                                       {color[0], color[1], color[2], color[3]}});
        }
    }
    return vertices;
}

// The names of the calls other than vertices and colours, in order.
inline std::vector<std::string> Structure(const std::vector<ZindelGLCall>& calls)
{
    std::vector<std::string> names;
    for (const ZindelGLCall& call : calls)
    {
        const std::string name = call.name;
        if (name != "glVertex3f" && name != "glColor4f" && name != "glColor3f")
        {
            names.push_back(CGLRecording::Text(call));
        }
    }
    return names;
}

} // namespace ZindelTesting
