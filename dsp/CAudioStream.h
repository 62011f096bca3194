// Stream records over memory that somebody else usually owns, and a set of them.
#pragma once

#include "dsp/IAudioStream.h"

namespace Zindel::Audio::DSP
{

// Both buffer operations return buffer + first index (null without a buffer). When owns is set,
// destruction frees the buffer with delete[]. GetLength is size / stride, or size for a stride of 0.
class CAudioStream : public virtual IAudioStream
{
public:
    CAudioStream() = default;
    CAudioStream(float* buffer, int firstIndex, int size, int stride, bool owns);
    // A copy would free an owned buffer twice.
    CAudioStream(const CAudioStream&) = delete;
    CAudioStream& operator=(const CAudioStream&) = delete;

    const float* GetConstBuffer() const override;
    float* GetBuffer() override;
    int GetLength() const override;
    int GetStride() const override;
    ~CAudioStream() override;

    // Points the record at other memory; an owned buffer held so far is freed first.
    void Set(float* buffer, int firstIndex, int size, int stride, bool owns);

    // A stream with no buffer and no samples, shared by the process: what a set hands out for an
    // index outside it.
    static IAudioStream& GetNoStream();

private:
    void FreeOwnedBuffer();

    float* m_buffer = nullptr;
    int m_firstIndex = 0;
    int m_size = 0;
    int m_stride = 1;
    bool m_owns = false;
};

// A set over an array of records made with new[]. Owning it, destruction destroys the records last
// first and frees the array. An index outside the set gives the shared empty stream.
class CAudioStreams : public virtual IAudioStreams
{
public:
    // A null array gives an empty set.
    CAudioStreams(int count, CAudioStream* records, bool owns);
    CAudioStreams(const CAudioStreams&) = delete;
    CAudioStreams& operator=(const CAudioStreams&) = delete;

    int GetCount() const override { return m_count; }
    ~CAudioStreams() override;
    const IAudioStream& GetAt(int index) const override;
    IAudioStream& GetAt(int index) override;

private:
    CAudioStream* m_records;
    bool m_owns;
    int m_count;
};

} // namespace Zindel::Audio::DSP
