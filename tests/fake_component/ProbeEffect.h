// What tests share with the probe effect: the real effect over a small filter of its own, with properties
// through which a test drives the parameter adapters as the GUI would, sees what their listeners saw and
// reads the undo history.
#pragma once

#include "platform/AudioToolbox/AUComponent.h"

#include <string>
#include <vector>

namespace ProbeEffect
{

struct CParameter
{
    std::string name;
    float minimum;
    float maximum;
    float defaultValue;
};

// The filter's parameters, host parameters 1 to 5 after "Bypass". The long names put the 52-byte C name's
// cut inside a character of two, three and four bytes, and exactly at the end of a name that fits.
inline std::vector<CParameter> Parameters()
{
    return {{"Level", -10.0f, 10.0f, 0.0f},
            {std::string(50, 'a') + "\xC3\xA9", 0.0f, 1.0f, 0.5f},
            {std::string(49, 'b') + "\xE2\x82\xAC", -1.0f, 1.0f, 0.0f},
            {std::string(48, 'c') + "\xF0\x9F\x98\x80", 0.0f, 100.0f, 50.0f},
            {std::string(51, 'd'), 1.0f, 2.0f, 1.5f}};
}

// The filter's output parameters, host parameters 6 and 7; "OUT:" in front of the second puts the cut
// inside its "é". Their values are set through kSetOutputValue.
inline std::vector<CParameter> Outputs()
{
    return {{"Meter", 0.0f, 1.0f, 0.25f}, {std::string(46, 'e') + "\xC3\xA9" + "x", -5.0f, 5.0f, -1.0f}};
}

struct CPresetRow
{
    std::string name;
    // One value per filter parameter.
    std::vector<float> values;
};

// The filter's built-in presets; the last value of "Quiet" lies below its parameter's range.
inline std::vector<CPresetRow> Presets()
{
    return {{"Loud", {8.0f, 1.0f, -1.0f, 100.0f, 2.0f}}, {"Quiet", {-8.0f, 0.0f, 1.0f, 0.0f, 0.5f}}};
}

// The filter's latency and tail, in frames.
constexpr int kLatencyFrames = 32;
constexpr int kTailFrames = 4410;

constexpr AudioUnitParameterID kBypass = 0;
constexpr AudioUnitParameterID kLevel = 1;
constexpr AudioUnitParameterID kFirstOutput = 6;

constexpr int kParameterCount = 5;

enum : AudioUnitPropertyID
{
    // CAdapterCommand, global, write-only: one operation on the adapter of a host parameter.
    kAdapterCommandProperty = 64100,
    // CAdapterState, global, read-only, the element is the host parameter: the adapter's view.
    kAdapterStateProperty = 64101,
    // CFilterLog, global, read-only: what the filter was given since the log was last cleared.
    kFilterLogProperty = 64102,
    // CMIDISetting, global, write-only: one of the instance's MIDI or automation settings.
    kMIDISettingProperty = 64103,
    // CLastMessage, global, read-only: the last control change received and its notifications.
    kLastMessageProperty = 64104,
    // CCurveState, global, read-only: the output curve as its factory hands it out.
    kCurveStateProperty = 64105,
    // CHistoryState, global, read-only: the plug-in's undo history.
    kHistoryProperty = 64106,
};

struct CHistoryState
{
    // The snapshots kept.
    UInt32 snapshots;
    UInt32 canUndo;
};

enum : UInt32
{
    kBeginCapture = 0,
    kSetValue = 1,
    kEndCapture = 2,
    // Sets the automation notify switch: on for a value other than 0.
    kSetAutomationNotify = 3,
    // Makes the value the filter's output value; the parameter is the output's index (0 or 1).
    kSetOutputValue = 4,
    // Empties the filter's log; the parameter is not used.
    kClearFilterLog = 5,
};

enum : UInt32
{
    kProcessCall = 0,
    kSilentInputCall = 1,
    kSetParamsCall = 2,
};

// One call of the filter: its kind, frames (Process and silent input) and the orders of parameter values
// it was given (up to two; SetParams gives one).
struct CFilterCall
{
    UInt32 kind;
    SInt32 frames;
    UInt32 orders;
    Float32 values[2][kParameterCount];
};

struct CFilterLog
{
    static constexpr UInt32 kMaxCalls = 64;
    // Every call since the log was cleared; only the first kMaxCalls are kept.
    UInt32 count;
    CFilterCall calls[kMaxCalls];
};

enum : UInt32
{
    kInputSettings = 0,
    kOutputSettings = 1,
    // Only `enabled` is used.
    kAutomationSettings = 2,
};

struct CMIDISetting
{
    UInt32 list;
    UInt32 index;
    UInt32 enabled;
    SInt32 channel;
    SInt32 number;
    SInt32 curve;
    Float32 minimum;
    Float32 maximum;
};

struct CLastMessage
{
    SInt32 channel;
    SInt32 controller;
    SInt32 value;
    UInt32 notifications;
};

// The filter's one output curve is constant at the value "Level" had at the end of the last block, and NaN
// until the filter knows its sample rate.
struct CCurveState
{
    UInt32 notifications;
    Float32 value;
};

struct CAdapterCommand
{
    UInt32 operation;
    AudioUnitParameterID parameter;
    Float32 value;
};

// Counts run from the opening of the instance.
struct CAdapterState
{
    // The value read through the adapter.
    Float32 value;
    UInt32 captured;
    UInt32 valueChangedNotifications;
    UInt32 beginCaptureNotifications;
    UInt32 endCaptureNotifications;
};

// While set, building the filter throws: "int:<n>", "short:<n>", "memory" (out of memory) or "other".
constexpr const char* kThrowVariable = "ZINDEL_PROBE_EFFECT_THROW";

} // namespace ProbeEffect
