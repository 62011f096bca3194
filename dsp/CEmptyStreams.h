// Read-only silent streams, for filters whose input is known to be silent.
#pragma once

#include "dsp/IAudioStream.h"

namespace Zindel::Audio::DSP
{

// Every sample reads the one 0.0 it holds (stride 0); it offers no writable buffer.
class CEmptyStream : public virtual IAudioStream
{
public:
    explicit CEmptyStream(int length = 0) : m_length(length) {}
    CEmptyStream(const CEmptyStream& other) : m_length(other.m_length) {}
    CEmptyStream& operator=(const CEmptyStream& other)
    {
        m_length = other.m_length;
        return *this;
    }

    const float* GetConstBuffer() const override { return &m_zero; }
    float* GetBuffer() override { return nullptr; }
    int GetLength() const override { return m_length; }
    int GetStride() const override { return 0; }
    ~CEmptyStream() override = default;

private:
    float m_zero = 0.0f;
    int m_length;
};

// count silent streams of one length, all the same embedded stream; built on the stack for one call.
class CEmptyStreams : public virtual IAudioStreams
{
public:
    CEmptyStreams(int count, int length) : m_count(count > 0 ? count : 0), m_stream(length) {}

    int GetCount() const override { return m_count; }
    ~CEmptyStreams() override = default;
    const IAudioStream& GetAt(int) const override { return m_stream; }
    IAudioStream& GetAt(int) override { return m_stream; }

private:
    int m_count;
    CEmptyStream m_stream;
};

} // namespace Zindel::Audio::DSP
