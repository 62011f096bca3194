// What tests share with the fake gain component: its parameters, presets and diagnostic properties.
#pragma once

#include "platform/AudioToolbox/AUComponent.h"

namespace FakeGain
{

enum : AudioUnitParameterID
{
    kGain = 0,
    kOffset = 1,
    kParameterCount = 2,
};

constexpr ComponentResult kVersion = 0x00010203;
// Key the component adds to the class-info dictionary.
constexpr const char* kStateKey = "FakeGainState";
// MIDI controller that drives the gain (0 to 127 maps to 0 to 2); the gain goes out on it too.
constexpr UInt8 kGainController = 7;
constexpr UInt32 kLatencyFrames = 64;
constexpr double kTailSeconds = 0.25;

enum : AudioUnitPropertyID
{
    // Diagnostics, global, read-only.
    kDiagnosticsProperty = 64001,
    // Reading these throws, to show what the entry turns exceptions into: an int, a short, out of memory,
    // anything else.
    kThrowsIntProperty = 64002,
    kThrowsShortProperty = 64003,
    kThrowsOutOfMemoryProperty = 64004,
    kThrowsOtherProperty = 64005,
    // UInt32, global, read-only: the channel count of the input bus whose number is the element, looked
    // up with the SDK's throwing bus lookup.
    kInputChannelsProperty = 64006,
};

constexpr int kThrownInt = -12345;
constexpr short kThrownShort = -7;

struct Diagnostics
{
    UInt32 resets;
    UInt32 initializations;
    UInt32 controlChanges;
    UInt32 lastChannel;
    UInt32 lastController;
    UInt32 lastValue;
    UInt32 gainWrites;
    UInt32 offsetWrites;
    UInt32 renders;
};

} // namespace FakeGain
