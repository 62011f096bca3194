// One stream presented as a set of one.
#pragma once

#include "dsp/IAudioStream.h"

namespace Zindel::Audio::DSP
{

// Every index gives the stream; without a stream the set is empty and every index gives the shared
// empty stream. When owned, the stream is deleted with the set.
class CAudioStreamToStreams : public virtual IAudioStreams
{
public:
    CAudioStreamToStreams(IAudioStream* stream, bool owns);
    CAudioStreamToStreams(const CAudioStreamToStreams&) = delete;
    CAudioStreamToStreams& operator=(const CAudioStreamToStreams&) = delete;

    int GetCount() const override { return m_count; }
    ~CAudioStreamToStreams() override;
    const IAudioStream& GetAt(int index) const override;
    IAudioStream& GetAt(int index) override;

private:
    IAudioStream* m_stream;
    bool m_owns;
    int m_count;
};

} // namespace Zindel::Audio::DSP
