// Copying, cross-fading and clearing streams and stream sets, and interleaving plain sample buffers.
#pragma once

#include "dsp/IAudioStream.h"

namespace Zindel::Audio::DSP
{

// Copies count samples, each read and written at its stream's stride. A destination without a
// writable buffer is left alone; a source without a buffer clears the destination; a stream copied
// onto itself (same buffer, same stride) is left as it is. A count of 0 or less copies nothing.
void CopyStream(const IAudioStream& source, IAudioStream& destination, int count);

// CopyStream for each channel both sets have; surplus channels on either side are left alone.
void CopyStreams(const IConstAudioStreams& source, IAudioStreams& destination, int count);

// Writes (to - from) * mix + from for count samples of each channel that all three sets have,
// advancing mix by step after each sample and keeping it within [0, 1] (NaN gives 0). Every channel
// starts from the mix given; mix ends where the last channel left it (unchanged without channels or
// samples). Returns whether mix lies strictly between 0 and 1. A side without a buffer reads as
// silence; an output channel without a writable buffer is skipped, its ramp still counted.
bool CrossFadeStreams(const IConstAudioStreams& from, const IConstAudioStreams& to, IAudioStreams& output,
                      int count, float& mix, float step);

// The first input and output of a one-channel section, as strided pointers: a missing input reads as
// silence (a stride of 0 over one zero).
struct CSectionSamples
{
    const float* in;
    long inStride;
    float* out;
    long outStride;
};

// False, with nothing set, when either set is empty or the output has no writable buffer.
bool GetSectionSamples(const IConstAudioStreams& inputs, IAudioStreams& outputs, CSectionSamples& samples);

// Writes 0.0 to GetLength() samples of every stream that has a writable buffer.
void ZeroStreams(IAudioStreams& streams);

// Writes count frames of one buffer per channel into `interleaved`, channelCount samples a frame. A null
// channel buffer writes silence. Nothing is written for a count or channelCount of 0 or less.
void InterleaveSamples(const float* const* channels, int channelCount, float* interleaved, int count);

// Writes count frames of `interleaved`, channelCount samples a frame, into one buffer per channel. A null
// channel buffer is skipped. Nothing is written for a count or channelCount of 0 or less.
void DeinterleaveSamples(const float* interleaved, int channelCount, float* const* channels, int count);

} // namespace Zindel::Audio::DSP
