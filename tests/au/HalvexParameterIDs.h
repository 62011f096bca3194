// The equaliser's parameters as a host addresses them: the bypass comes first, then the bands.
#pragma once

#include "platform/AudioToolbox/AUComponent.h"

namespace HalvexParameterIDs
{
inline constexpr AudioUnitParameterID kBypass = 0;
inline constexpr AudioUnitParameterID kGain = 1;
inline constexpr AudioUnitParameterID kFrequency = 2;
inline constexpr AudioUnitParameterID kBandwidth = 3;
inline constexpr AudioUnitParameterID kLow = 4;
inline constexpr AudioUnitParameterID kMid = 5;
inline constexpr AudioUnitParameterID kHigh = 6;
} // namespace HalvexParameterIDs
