// A stream that owns its samples in a growable vector, and the collection type of such streams.
#pragma once

#include "core/containers/TDynamicVector.h"
#include "core/utilities/TDynamicCollection.h"
#include "dsp/IAudioStream.h"

namespace Zindel::Audio::DSP
{

// Stride 1; the length is the vector's count. Assignment copies the samples, reallocating without
// keeping the old ones when the step strategy (step 1, shrink allowed) asks for other storage.
class CDynamicAudioStream : public virtual IAudioStream
{
public:
    CDynamicAudioStream() = default;
    CDynamicAudioStream(const CDynamicAudioStream& other) = default;
    CDynamicAudioStream& operator=(const CDynamicAudioStream& other) = default;

    const float* GetConstBuffer() const override { return m_samples.GetData(); }
    float* GetBuffer() override { return m_samples.GetData(); }
    int GetLength() const override { return m_samples.GetCount(); }
    int GetStride() const override { return 1; }
    ~CDynamicAudioStream() override = default;

    // The vector's own size operation: growing past the capacity keeps the samples; new storage is
    // the larger of count and capacity + 1.
    void SetSize(int count, bool allowShrink) { m_samples.SetSize(count, allowShrink); }
    int GetCapacity() const { return m_samples.GetCapacity(); }

private:
    Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier> m_samples;
};

using CDynamicAudioStreams = CoreUtilities::TDynamicCollection<
    CDynamicAudioStream, IAudioStream, IAudioStreams,
    Core::TDynamicVector<CDynamicAudioStream, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>>;

} // namespace Zindel::Audio::DSP
