// Stream records and record sets.
#include "dsp/CAudioStream.h"

namespace Zindel::Audio::DSP
{

CAudioStream::CAudioStream(float* buffer, int firstIndex, int size, int stride, bool owns)
    : m_buffer(buffer), m_firstIndex(firstIndex), m_size(size), m_stride(stride), m_owns(owns)
{
}

const float* CAudioStream::GetConstBuffer() const
{
    return m_buffer != nullptr ? m_buffer + m_firstIndex : nullptr;
}

float* CAudioStream::GetBuffer()
{
    return m_buffer != nullptr ? m_buffer + m_firstIndex : nullptr;
}

int CAudioStream::GetLength() const
{
    // Counts whole frames: size 10 at stride 2 gives 5, and size 9 at stride 2 gives 4, dropping
    // the trailing partial frame. A stride of 0 counts every sample.
    return m_stride != 0 ? m_size / m_stride : m_size;
}

int CAudioStream::GetStride() const
{
    return m_stride;
}

CAudioStream::~CAudioStream()
{
    FreeOwnedBuffer();
}

void CAudioStream::Set(float* buffer, int firstIndex, int size, int stride, bool owns)
{
    // Re-pointing at the same buffer, for example with a new first index, keeps that buffer;
    // freeing it here would delete memory the record goes on using.
    if (buffer != m_buffer)
    {
        FreeOwnedBuffer();
    }
    m_buffer = buffer;
    m_firstIndex = firstIndex;
    m_size = size;
    m_stride = stride;
    m_owns = owns;
}

IAudioStream& CAudioStream::GetNoStream()
{
    // It has no buffer and no setter reaches it through IAudioStream, so sharing it is safe.
    static CAudioStream none;
    return none;
}

void CAudioStream::FreeOwnedBuffer()
{
    if (m_owns && m_buffer != nullptr)
    {
        delete[] m_buffer;
    }
    // Cleared whether or not the buffer was owned, so the record never keeps a pointer it has let
    // go of.
    m_buffer = nullptr;
}

// A null array or a count of 0 or less gives a count of 0, so every GetAt goes to the shared empty
// stream.
CAudioStreams::CAudioStreams(int count, CAudioStream* records, bool owns)
    : m_records(records), m_owns(owns), m_count(records != nullptr && count > 0 ? count : 0)
{
}

CAudioStreams::~CAudioStreams()
{
    if (m_owns)
    {
        delete[] m_records;
    }
}

const IAudioStream& CAudioStreams::GetAt(int index) const
{
    // Indices outside 0 to count - 1 never reach the array.
    if (index < 0 || index >= m_count)
    {
        return CAudioStream::GetNoStream();
    }
    return m_records[index];
}

IAudioStream& CAudioStreams::GetAt(int index)
{
    if (index < 0 || index >= m_count)
    {
        return CAudioStream::GetNoStream();
    }
    return m_records[index];
}

} // namespace Zindel::Audio::DSP
