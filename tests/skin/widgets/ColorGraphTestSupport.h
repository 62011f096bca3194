// What the colour scale, XY curves and colour map tests share: axis descriptions, readable colours and the
// pixels of the bitmap a drawer stretched onto a recording surface.
#pragma once

#include "support/RecordingSurface.h"

#include "datamodel/objects/CParamInfo.h"
#include "graphics/IBitmap.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace Zindel::Graphics
{
// Found by argument-dependent lookup, so failures print the components.
inline void PrintTo(const CColor& c, std::ostream* out)
{
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
} // namespace Zindel::Graphics

namespace ZindelTesting::Graphs
{

// A real axis from min to max whose default is the minimum.
inline Zindel::DataModel::Objects::CParamInfo Axis(float min, float max)
{
    return Zindel::DataModel::Objects::CParamInfo(Zindel::DataModel::Objects::ParamKind::kReal, "", "", "",
                                                  nullptr, min, max, min, true);
}

inline Zindel::Graphics::CColor Grey(unsigned char level)
{
    return Zindel::Graphics::CColor(level, level, level);
}

// A curve or surface given as a plain function, for values a real function would not produce (NaN, inf).
class CPlainFunction : public Zindel::Math::IFunction
{
public:
    explicit CPlainFunction(float (*function)(float)) : m_function(function) {}
    bool Serialize(Zindel::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{test plain function}"; }
    float GetValue(float x) const override { return m_function(x); }
    IFunction* Clone() const override { return new CPlainFunction(*this); }

private:
    float (*m_function)(float);
};

class CPlainBinaryFunction : public Zindel::Math::IBinaryFunction
{
public:
    explicit CPlainBinaryFunction(float (*function)(float, float)) : m_function(function) {}
    bool Serialize(Zindel::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{test plain binary function}"; }
    float GetValue(float x, float y) const override { return m_function(x, y); }
    IBinaryFunction* Clone() const override { return new CPlainBinaryFunction(*this); }

private:
    float (*m_function)(float, float);
};

// The bitmap of the one StretchBitmap call that the surface recorded; fails the test and gives null when
// there was not exactly one.
inline const Zindel::Graphics::IBitmap* StretchedBitmap(const CRecordingSurface& surface)
{
    const std::vector<SDrawCall> stretches = surface.Calls("StretchBitmap");
    EXPECT_EQ(stretches.size(), 1u);
    return stretches.size() == 1 ? static_cast<const Zindel::Graphics::IBitmap*>(stretches[0].object)
                                 : nullptr;
}

// A pixel of a 32-bit bitmap as a colour; the alpha byte must be opaque.
inline Zindel::Graphics::CColor PixelOf(const Zindel::Graphics::IBitmap& bitmap, int x, int y)
{
    const auto* words = static_cast<const std::uint32_t*>(bitmap.GetBits());
    const std::uint32_t word = words[y * bitmap.GetSize().width + x];
    EXPECT_EQ(word >> 24, 0xFFu) << "at " << x << ", " << y;
    return Zindel::Graphics::CColor((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
}

} // namespace ZindelTesting::Graphs
