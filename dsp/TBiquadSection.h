// What every equaliser section shares: its parameter table, product record, SetParams, Process and the
// parameter tuples of its orders; the section itself supplies only its coefficient formulas.
#pragma once

#include "core/runtime/CProductInfo.h"
#include "core/utilities/TCollection.h"
#include "datamodel/objects/CParamInfo.h"
#include "dsp/CBiquadFilter.h"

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

protected:
    TBiquadSection();
    TBiquadSection(const TBiquadSection& other) = default;

    // The tuple of order 0, the one the coefficients follow.
    const TTuple& CurrentTuple() const { return m_tuples[0]; }

private:
    static const IConstParamsInfo& ParamsInfo();
    TTuple Convert(const IConstParamsValues& values) const;
    // Value 0 is a frequency, made radians per sample; values 1 on go to the tuple as they are.
    template <int... Index>
    TTuple Convert(const IConstParamsValues& values, std::integer_sequence<int, Index...>) const;
    // The section's formulas run on the section and set the coefficients in place: a returned copy of
    // them would cost a round trip through memory on every sample of a ramp.
    TSection& Section() { return static_cast<TSection&>(*this); }

    TTuple m_tuples[3];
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
}

template <class TSection, class TTuple>
void TBiquadSection<TSection, TTuple>::Process(const IConstAudioStreams& inputs, IAudioStreams& outputs,
                                               int count, const IParamsVariations* variations) noexcept
{
    ProcessBlock(
        inputs, outputs, count, variations, m_tuples,
        [this](const IConstParamsValues& values) { return Convert(values); },
        [this] { Section().UpdateCoefficients(); });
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
