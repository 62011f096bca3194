// Drawing with partial coverage straight into bitmap memory: points spread over four pixels and
// anti-aliased lines, blended with the pen in each pixel format.
#pragma once

#include "core/geometry/C2DRectangle.h"
#include "graphics/DIBPixelFormats.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Zindel::Graphics
{

// Positions are device pixels as floats: a whole number names a pixel, so (3.0, 4.0) is column 3, row 4.
// Nothing is ever written outside the clip rectangle, which must lie within the memory.
template <class TIterator>
class TDIBCoverageWriter
{
public:
    using TValue = typename TIterator::TValue;

    TDIBCoverageWriter(void* bits, int width, const Zindel::Core::C2DRectangle& clip, const TValue& pen)
        : m_bits(bits), m_width(width), m_pen(pen), m_left(clip.x), m_top(clip.y),
          m_right(clip.x + clip.width - 1), m_bottom(clip.y + clip.height - 1),
          m_leftF(static_cast<float>(m_left)), m_topF(static_cast<float>(m_top)),
          m_rightF(static_cast<float>(m_right)), m_bottomF(static_cast<float>(m_bottom))
    {
    }

    // Spreads the point over the 2 x 2 pixels from (int)x, (int)y. A point never writes on the clip's
    // first or last column or row; a pixel it reaches is blended even at coverage 0.
    void Point(float x, float y)
    {
        // Also refuses NaN, and keeps the conversions below within the int range.
        if (!(x > m_leftF - 2.0f && x < m_rightF + 2.0f && y > m_topF - 2.0f && y < m_bottomF + 2.0f))
        {
            return;
        }
        const int ix = static_cast<int>(x);
        const int iy = static_cast<int>(y);
        const float fx = x - static_cast<float>(ix);
        const float fy = y - static_cast<float>(iy);
        const float weights[2][2] = {{(1 - fx) * (1 - fy), fx * (1 - fy)}, {(1 - fx) * fy, fx * fy}};
        for (int row = 0; row < 2; ++row)
        {
            for (int column = 0; column < 2; ++column)
            {
                const int c = ix + column;
                const int r = iy + row;
                if (m_left < c && c < m_right && m_top < r && r < m_bottom)
                {
                    TIterator::Blend(Address(c, r), m_pen, ClampCoverage(255 * weights[row][column]));
                }
            }
        }
    }

    // Clips in floating point, then draws with Xiaolin Wu's algorithm; each end is handled on its own.
    void Line(float x0, float y0, float x1, float y1)
    {
        if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)) ||
            !Clip(x0, y0, x1, y1))
        {
            return;
        }
        if (std::fabs(x1 - x0) >= std::fabs(y1 - y0))
        {
            Wu<true>(x0, y0, x1, y1, m_bottomF);
        }
        else
        {
            Wu<false>(y0, x0, y1, x1, m_rightF);
        }
    }

private:
    enum : int
    {
        kBelow = 1,
        kAbove = 2,
        kRight = 4,
        kLeft = 8,
    };

    // The float 1/255: a minor extent below it counts as none.
    static constexpr float kMinorEpsilon = 1.0f / 255.0f;

    static int ClampCoverage(double coverage) { return static_cast<int>(std::clamp(coverage, 0.0, 255.0)); }

    static double Frac(double value) { return value - static_cast<int>(value); }

    int Outcode(float x, float y) const
    {
        int code = y > m_bottomF ? kBelow : y < m_topF ? kAbove : 0;
        code |= x > m_rightF ? kRight : x < m_leftF ? kLeft : 0;
        return code;
    }

    // Moves one end at a time onto the bound of its first outside bit. The intersection is computed in
    // double, so far-out coordinates neither overflow nor turn into NaN; false when the line misses.
    bool Clip(float& x0, float& y0, float& x1, float& y1) const
    {
        int code0 = Outcode(x0, y0);
        int code1 = Outcode(x1, y1);
        // Each move lands on an edge; a line still outside after a few moves misses the clip.
        for (int moves = 0; code0 | code1; ++moves)
        {
            if ((code0 & code1) || moves == 8)
            {
                return false;
            }
            const int code = code0 ? code0 : code1;
            const double dx = static_cast<double>(x1) - x0;
            const double dy = static_cast<double>(y1) - y0;
            float x = 0;
            float y = 0;
            if (code & (kBelow | kAbove))
            {
                y = (code & kBelow) ? m_bottomF : m_topF;
                x = static_cast<float>((y - static_cast<double>(y0)) * dx / dy + x0);
            }
            else
            {
                x = (code & kRight) ? m_rightF : m_leftF;
                y = static_cast<float>((x - static_cast<double>(x0)) * dy / dx + y0);
            }
            if (code == code0)
            {
                x0 = x;
                y0 = y;
                code0 = Outcode(x0, y0);
            }
            else
            {
                x1 = x;
                y1 = y;
                code1 = Outcode(x1, y1);
            }
        }
        return true;
    }

    // Draws along the major axis a; with kXMajor false, a pixel at (major, minor) is column minor, row major.
    template <bool kXMajor>
    void Wu(float a0, float b0, float a1, float b1, float minorUpper)
    {
        const float extent = std::fabs(b1 - b0);
        if (a1 < a0)
        {
            std::swap(a0, a1);
            std::swap(b0, b1);
        }
        const float g = a1 - a0 == 0.0f ? 0.0f : (b1 - b0) / (a1 - a0);

        const int A0 = static_cast<int>(a0 + 0.5f);
        const double e0 = b0 + (static_cast<double>(A0) - a0) * g;
        const double gap0 = 1.0 - Frac(a0 + 0.5f);
        const int F0 = static_cast<int>(e0);
        const double t0 = e0 - F0;
        BlendCovered<kXMajor>(A0, F0, ClampCoverage((1.0 - t0) * gap0 * 255.0));
        if (F0 + 1 <= minorUpper)
        {
            BlendCovered<kXMajor>(A0, F0 + 1, ClampCoverage(gap0 * t0 * 255.0));
        }

        const int A1 = static_cast<int>(a1 + 0.5f);
        const double e1 = b1 + (static_cast<double>(A1) - a1) * g;
        const double gap1 = Frac(a1 + 0.5f);
        const int F1 = static_cast<int>(e1);
        const double t1 = e1 - F1;
        BlendCovered<kXMajor>(A1, F1, ClampCoverage(255.0 * (1.0 - t1) * gap1));
        if (F1 + 1 <= minorUpper)
        {
            BlendCovered<kXMajor>(A1, F1 + 1, ClampCoverage(t1 * gap1 * 255.0));
        }

        if (extent >= kMinorEpsilon)
        {
            double position = e0 + g;
            for (int A = A0 + 1; A < A1; ++A, position += g)
            {
                const int F = static_cast<int>(position);
                const int c = ClampCoverage((position - F) * 255.0);
                BlendCovered<kXMajor>(A, F + 1, c);
                BlendCovered<kXMajor>(A, F, 255 - c);
            }
            return;
        }
        // Parallel to the major axis: within 1/255 of a whole row the pixels take the pen as it is.
        if (std::fabs(b0 - static_cast<int>(b0 + 0.5)) >= static_cast<double>(kMinorEpsilon))
        {
            const int c = ClampCoverage(255.0 * Frac(b0));
            const int F = static_cast<int>(b0);
            for (int A = A0 + 1; A < A1; ++A)
            {
                BlendCovered<kXMajor>(A, F + 1, c);
                BlendCovered<kXMajor>(A, F, 255 - c);
            }
            return;
        }
        const int F = static_cast<int>(b0 + 0.5);
        for (int A = A0 + 1; A < A1; ++A)
        {
            if (kXMajor ? Inside(A, F) : Inside(F, A))
            {
                TIterator::Write(kXMajor ? Address(A, F) : Address(F, A), m_pen);
            }
        }
    }

    // Coverage 0 leaves a line's pixel as it is.
    template <bool kXMajor>
    void BlendCovered(int major, int minor, int coverage)
    {
        const int column = kXMajor ? major : minor;
        const int row = kXMajor ? minor : major;
        if (coverage != 0 && Inside(column, row))
        {
            TIterator::Blend(Address(column, row), m_pen, coverage);
        }
    }

    bool Inside(int column, int row) const
    {
        return m_left <= column && column <= m_right && m_top <= row && row <= m_bottom;
    }

    typename TIterator::TUnit* Address(int column, int row) const
    {
        return PixelAddress<TIterator>(m_bits, m_width, column, row);
    }

    void* m_bits;
    int m_width;
    TValue m_pen;
    int m_left, m_top, m_right, m_bottom;
    float m_leftF, m_topF, m_rightF, m_bottomF;
};

} // namespace Zindel::Graphics
