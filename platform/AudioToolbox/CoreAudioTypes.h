// Audio buffers, buffer lists, time stamps and stream formats shared by hosts and audio units.
#pragma once

#include "platform/CoreFoundation/MacTypes.h"

extern "C"
{

    // One buffer of interleaved channels: `dataByteSize` bytes at `data`.
    struct AudioBuffer
    {
        UInt32 numberChannels;
        UInt32 dataByteSize;
        void* data;
    };

    // `numberBuffers` buffers at `buffers`.
    struct AudioBufferList
    {
        UInt32 numberBuffers;
        AudioBuffer* buffers;
    };

    using AudioTimeStampFlags = UInt32;
    enum : AudioTimeStampFlags
    {
        kAudioTimeStampSampleTimeValid = 1u << 0,
        kAudioTimeStampHostTimeValid = 1u << 1,
    };

    struct AudioTimeStamp
    {
        Float64 sampleTime;
        UInt64 hostTime;
        Float64 rateScalar;
        AudioTimeStampFlags flags;
    };

    using AudioFormatID = UInt32;
    using AudioFormatFlags = UInt32;
    constexpr AudioFormatID kAudioFormatLinearPCM = 1;
    enum : AudioFormatFlags
    {
        kAudioFormatFlagIsFloat = 1u << 0,
        kAudioFormatFlagIsNonInterleaved = 1u << 1,
        kAudioFormatFlagIsPacked = 1u << 2,
    };

    // A stream's format. For a non-interleaved format every buffer holds one channel and the byte counts
    // are per channel; for an interleaved one they cover all channels.
    struct AudioStreamBasicDescription
    {
        Float64 sampleRate;
        AudioFormatID formatID;
        AudioFormatFlags formatFlags;
        UInt32 bytesPerPacket;
        UInt32 framesPerPacket;
        UInt32 bytesPerFrame;
        UInt32 channelsPerFrame;
        UInt32 bitsPerChannel;
    };

} // extern "C"
