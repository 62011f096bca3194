// The platform's basic scalar types, the export mark of framework functions and the general statuses.
#pragma once

#include <cstddef>
#include <cstdint>

// Framework functions stay visible when a component that includes them hides everything else.
#define ZINDEL_PLATFORM_API __attribute__((visibility("default")))

using UInt8 = uint8_t;
using SInt8 = int8_t;
using UInt16 = uint16_t;
using SInt16 = int16_t;
using UInt32 = uint32_t;
using SInt32 = int32_t;
using UInt64 = uint64_t;
using SInt64 = int64_t;
using UniChar = uint16_t;
using Float32 = float;
using Float64 = double;
using Byte = uint8_t;
using Boolean = bool;
using ByteCount = size_t;

using OSStatus = SInt32;
using OSErr = SInt16;

constexpr OSStatus noErr = 0;
constexpr OSErr fnfErr = -43;
constexpr OSErr memFullErr = -108;
