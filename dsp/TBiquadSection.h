// What every equaliser section shares: its parameter table, product record, SetParams, Process and the
// parameter tuples of its orders; the section itself supplies only its coefficient formulas.
#pragma once

#include "core/runtime/CProductInfo.h"
#include "core/utilities/TCollection.h"
#include "datamodel/objects/CParamInfo.h"
#include "dsp/CBiquadFilter.h"
#include "dsp/SineCosine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

namespace Zindel::Audio::DSP::Filters
{

// TTuple describes the section's parameters and how one order's values become a tuple:
//   static constexpr int kParamCount;  // the first parameter is the frequency in Hz
//   static std::array<DataModel::Objects::CParamInfo, kParamCount> ParamDescriptions();
//   static TTuple Make(float w, float value1, ...);  // w in radians per sample, then the other values
//   void Combine(const TTuple& next);
// TSection, the concrete section deriving from this class, supplies, visible to this class:
//   static constexpr const char* kProductName;
//   void UpdateCoefficients();  // sets the coefficients of CurrentTuple()
// The members are defined out of the class so that each section instantiates them once, in its own
// source file, where the library's floating-point options apply; its header declares that instantiation
// extern.
template <class TSection, class TTuple>
class TBiquadSection : public CBiquadFilter
{
public:
    IFilter* Clone() const override;
    const DataModel::Objects::IConstProductInfo& GetInfo() const override;
    // Ignored without a sample rate or with fewer values than the section has parameters.
    void SetParams(const IConstParamsValues& values) noexcept override;
    void Process(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                 const IParamsVariations* variations) noexcept override;
    ~TBiquadSection() override = default;

    // A ramp run outside the section, a run of samples at a time, on the audio thread (nothing
    // allocates): StartRamp takes the block's orders as Process takes them and returns true when the
    // coefficients move. For each run, StartMove hands out the parameters; their Next moves them on by one
    // sample, as Process goes on after it, and returns CurrentTuple() after that sample, so that several
    // sections' parameters can move in one loop, their chains overlapping. EndMove takes them back with
    // the run's tuples and returns true when the coefficients must follow: each sample's are then those of
    // its tuple, computed by the caller (where its tuple did not move, computing them again gives the bits
    // they have), and the last sample's go to SetMovedCoefficients.
    class CMove
    {
    public:
        // AdvanceTuples on the three orders, which are held apart so that they stay in registers.
        TTuple Next()
        {
            if (m_orders == 3)
            {
                m_step.Combine(m_curve);
            }
            if (m_orders != 0)
            {
                m_current.Combine(m_step);
            }
            return m_current;
        }

    private:
        friend class TBiquadSection;
        CMove(const TTuple (&tuples)[3], int orders)
            : m_current(tuples[0]), m_step(tuples[1]), m_curve(tuples[2]), m_orders(orders)
        {
        }

        TTuple m_current;
        TTuple m_step;
        TTuple m_curve;
        int m_orders;
    };
    bool StartRamp(const IParamsVariations& variations) noexcept;
    CMove StartMove() const noexcept { return CMove(m_tuples, m_rampOrders); }
    bool EndMove(CMove move, const TTuple* tuples, int count) noexcept;
    void SetMovedCoefficients(const CCoefficients& coefficients) noexcept;
    // The tuple of order 0, the one the coefficients follow.
    const TTuple& CurrentTuple() const { return m_tuples[0]; }
    // The sine and cosine of w, computed again only when w moved since the last call: a ramp of the
    // gains alone then costs no sine or cosine.
    void SineCosine(float w, double& sine, double& cosine);
    // Hands SineCosine w's results when they were computed elsewhere (several at once).
    void KeepSineCosine(float w, double sine, double cosine);
    // True when other holds this section's parameters and ramp, bit for bit, so that MoveRamp would
    // move both alike.
    bool HasSameRamp(const TBiquadSection& other) const noexcept;
    // Takes other's parameters, ramp and coefficients, as if this section had run other's ramp; the
    // memory stays.
    void TakeRamp(const TBiquadSection& other) noexcept;

protected:
    TBiquadSection();
    TBiquadSection(const TBiquadSection& other) = default;

private:
    // Whether SineCosine has w's results at hand.
    bool HasSineCosine(float w) const;
    static const IConstParamsInfo& ParamsInfo();
    TTuple Convert(const IConstParamsValues& values) const;
    // Value 0 is a frequency, made radians per sample; values 1 on go to the tuple as they are.
    template <int... Index>
    TTuple Convert(const IConstParamsValues& values, std::integer_sequence<int, Index...>) const;
    // The section's formulas run on the section and set the coefficients in place: a returned copy of
    // them would cost a round trip through memory on every sample of a ramp.
    TSection& Section() { return static_cast<TSection&>(*this); }
    // The coefficients of m_tuples[0], unless they already are.
    void UpdateMovedCoefficients();
    static bool SameBits(const TTuple& a, const TTuple& b)
    {
        return std::memcmp(&a, &b, sizeof(TTuple)) == 0;
    }

    static_assert(std::is_trivially_copyable_v<TTuple>);
    TTuple m_tuples[3];
    // The orders of the running ramp, 0 without one.
    int m_rampOrders = 0;
    // The tuple the coefficients were last computed from, once they were.
    TTuple m_coefficientsTuple;
    bool m_hasCoefficientsTuple = false;
    // The last angle SineCosine computed, bit for bit, and its results.
    uint32_t m_angleBits = 0;
    bool m_hasAngle = false;
    double m_sine = 0.0;
    double m_cosine = 1.0;
};

template <class TSection, class TTuple>
TBiquadSection<TSection, TTuple>::TBiquadSection()
{
    SetParamsInfo(ParamsInfo());
}

template <class TSection, class TTuple>
IFilter* TBiquadSection<TSection, TTuple>::Clone() const
{
    return new TSection(static_cast<const TSection&>(*this));
}

template <class TSection, class TTuple>
const DataModel::Objects::IConstProductInfo& TBiquadSection<TSection, TTuple>::GetInfo() const
{
    static const DataModel::Objects::CProductInfo info(TSection::kProductName, "1.0", "", "");
    return info;
}

template <class TSection, class TTuple>
void TBiquadSection<TSection, TTuple>::SetParams(const IConstParamsValues& values) noexcept
{
    if (!HasSampleRate() || values.GetCount() < TTuple::kParamCount)
    {
        return;
    }
    m_tuples[0] = Convert(values);
    Section().UpdateCoefficients();
    m_coefficientsTuple = m_tuples[0];
    m_hasCoefficientsTuple = true;
}

template <class TSection, class TTuple>
void TBiquadSection<TSection, TTuple>::UpdateMovedCoefficients()
{
    if (m_hasCoefficientsTuple && SameBits(m_tuples[0], m_coefficientsTuple))
    {
        return;
    }
    Section().UpdateCoefficients();
    m_coefficientsTuple = m_tuples[0];
    m_hasCoefficientsTuple = true;
}

template <class TSection, class TTuple>
void TBiquadSection<TSection, TTuple>::SineCosine(float w, double& sine, double& cosine)
{
    if (!HasSineCosine(w))
    {
        double s = 0.0;
        double c = 0.0;
        SinCos(static_cast<double>(w), s, c);
        KeepSineCosine(w, s, c);
    }
    sine = m_sine;
    cosine = m_cosine;
}

template <class TSection, class TTuple>
bool TBiquadSection<TSection, TTuple>::HasSineCosine(float w) const
{
    uint32_t bits = 0;
    std::memcpy(&bits, &w, sizeof(bits));
    return m_hasAngle && bits == m_angleBits;
}

template <class TSection, class TTuple>
void TBiquadSection<TSection, TTuple>::KeepSineCosine(float w, double sine, double cosine)
{
    std::memcpy(&m_angleBits, &w, sizeof(m_angleBits));
    m_hasAngle = true;
    m_sine = sine;
    m_cosine = cosine;
}

template <class TSection, class TTuple>
bool TBiquadSection<TSection, TTuple>::StartRamp(const IParamsVariations& variations) noexcept
{
    m_rampOrders = StartBlock(&variations, m_tuples,
                              [this](const IConstParamsValues& values) { return Convert(values); });
    return m_rampOrders != 0;
}

template <class TSection, class TTuple>
bool TBiquadSection<TSection, TTuple>::EndMove(CMove move, const TTuple* tuples, int count) noexcept
{
    if (m_rampOrders == 0)
    {
        return false;
    }
    m_tuples[0] = move.m_current;
    m_tuples[1] = move.m_step;
    m_tuples[2] = move.m_curve;
    // Compared once stored: comparing each tuple as it is built would read its fields back as one word
    // before they have left the store buffer, which stalls every frame.
    bool moved = !m_hasCoefficientsTuple;
    for (int i = 0; i < count && !moved; ++i)
    {
        moved = !SameBits(tuples[i], m_coefficientsTuple);
    }
    return moved;
}

template <class TSection, class TTuple>
void TBiquadSection<TSection, TTuple>::SetMovedCoefficients(const CCoefficients& coefficients) noexcept
{
    SetCoefficients(coefficients);
    m_coefficientsTuple = m_tuples[0];
    m_hasCoefficientsTuple = true;
}

template <class TSection, class TTuple>
bool TBiquadSection<TSection, TTuple>::HasSameRamp(const TBiquadSection& other) const noexcept
{
    const auto same = [](const CCoefficients& a, const CCoefficients& b)
    { return std::memcmp(&a, &b, sizeof(CCoefficients)) == 0; };
    bool result = m_rampOrders == other.m_rampOrders && same(GetCoefficients(), other.GetCoefficients()) &&
                  m_hasCoefficientsTuple == other.m_hasCoefficientsTuple &&
                  SameBits(m_coefficientsTuple, other.m_coefficientsTuple);
    for (int order = 0; order < 3 && result; ++order)
    {
        result = order >= std::max(m_rampOrders, 1) || SameBits(m_tuples[order], other.m_tuples[order]);
    }
    return result;
}

template <class TSection, class TTuple>
void TBiquadSection<TSection, TTuple>::TakeRamp(const TBiquadSection& other) noexcept
{
    std::copy(std::begin(other.m_tuples), std::end(other.m_tuples), std::begin(m_tuples));
    m_rampOrders = other.m_rampOrders;
    m_coefficientsTuple = other.m_coefficientsTuple;
    m_hasCoefficientsTuple = other.m_hasCoefficientsTuple;
    m_angleBits = other.m_angleBits;
    m_hasAngle = other.m_hasAngle;
    m_sine = other.m_sine;
    m_cosine = other.m_cosine;
    SetCoefficients(other.GetCoefficients());
}

template <class TSection, class TTuple>
void TBiquadSection<TSection, TTuple>::Process(const IConstAudioStreams& inputs, IAudioStreams& outputs,
                                               int count, const IParamsVariations* variations) noexcept
{
    ProcessBlock(
        inputs, outputs, count, variations, m_tuples,
        [this](const IConstParamsValues& values) { return Convert(values); },
        [this] { UpdateMovedCoefficients(); });
}

template <class TSection, class TTuple>
const IConstParamsInfo& TBiquadSection<TSection, TTuple>::ParamsInfo()
{
    static const CoreUtilities::TCollection<DataModel::Objects::CParamInfo,
                                            DataModel::Objects::IConstParamInfo, IConstParamsInfo>
        table(TTuple::kParamCount, TTuple::ParamDescriptions().data());
    return table;
}

template <class TSection, class TTuple>
TTuple TBiquadSection<TSection, TTuple>::Convert(const IConstParamsValues& values) const
{
    return Convert(values, std::make_integer_sequence<int, TTuple::kParamCount - 1>());
}

template <class TSection, class TTuple>
template <int... Index>
TTuple TBiquadSection<TSection, TTuple>::Convert(const IConstParamsValues& values,
                                                 std::integer_sequence<int, Index...>) const
{
    return TTuple::Make(ToAngularFrequency(IncrementAt(values, 0)), IncrementAt(values, Index + 1)...);
}

} // namespace Zindel::Audio::DSP::Filters
