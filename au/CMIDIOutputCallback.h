// The host's MIDI output callback and its user data, published to the render thread as one unit.
#pragma once

#include "platform/AudioToolbox/AudioUnitProperties.h"

#include <atomic>
#include <mutex>

namespace ZindelExt::AUPlugin
{

// The host registers its callback on its main thread while the render thread may be sending: the render
// thread must never call one registration's function with another's user data. Writers take a mutex of
// their own; the reader takes no lock. It reads both halves between two equal, even values of a sequence
// counter that every write makes odd while it runs, and after a few tries that meet a write it gives up
// rather than wait for the writer.
class CMIDIOutputCallback
{
public:
    CMIDIOutputCallback() = default;
    CMIDIOutputCallback(const CMIDIOutputCallback&) = delete;
    CMIDIOutputCallback& operator=(const CMIDIOutputCallback&) = delete;

    // A null function unregisters the callback.
    void Set(const AUMIDIOutputCallbackStruct& callback);
    // The whole registration; false without a function, or when writes kept overlapping the read.
    bool Get(AUMIDIOutputCallbackStruct& callback) const;

private:
    static constexpr int kReadTries = 4;

    std::mutex m_writeMutex;
    std::atomic<unsigned> m_sequence{0};
    std::atomic<AUMIDIOutputCallback> m_function{nullptr};
    std::atomic<void*> m_userData{nullptr};
};

} // namespace ZindelExt::AUPlugin
