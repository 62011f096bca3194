// The interface of one channel of float samples seen through a buffer, a length and a stride.
#pragma once

#include "core/containers/TIVector.h"

namespace Zindel::Audio::DSP
{

// Sample i is GetConstBuffer()[i * GetStride()]; a stride of 0 makes every sample the same value.
class IAudioStream
{
public:
    virtual const float* GetConstBuffer() const = 0;
    // Null for a read-only stream.
    virtual float* GetBuffer() = 0;
    virtual int GetLength() const = 0;
    virtual int GetStride() const = 0;
    virtual ~IAudioStream() = default;
};

// A set of channels, writable and read-only.
using IAudioStreams = Containers::TIVector<IAudioStream>;
using IConstAudioStreams = Containers::TIConstVector<IAudioStream>;

} // namespace Zindel::Audio::DSP
