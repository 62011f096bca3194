// Publishing the host's MIDI output callback with a sequence counter.
#include "au/CMIDIOutputCallback.h"

namespace ZindelExt::AUPlugin
{

// Every access is sequentially consistent: the reader runs once per output update, so the simplest
// ordering that makes the counter's bracket hold is also cheap enough.

void CMIDIOutputCallback::Set(const AUMIDIOutputCallbackStruct& callback)
{
    const std::lock_guard<std::mutex> lock(m_writeMutex);
    const unsigned sequence = m_sequence.load();
    m_sequence.store(sequence + 1);
    m_function.store(callback.midiOutputCallback);
    m_userData.store(callback.userData);
    m_sequence.store(sequence + 2);
}

bool CMIDIOutputCallback::Get(AUMIDIOutputCallbackStruct& callback) const
{
    for (int attempt = 0; attempt < kReadTries; ++attempt)
    {
        const unsigned before = m_sequence.load();
        if ((before & 1u) != 0)
        {
            continue;
        }
        const AUMIDIOutputCallback function = m_function.load();
        void* const userData = m_userData.load();
        if (m_sequence.load() == before)
        {
            callback = AUMIDIOutputCallbackStruct{function, userData};
            return function != nullptr;
        }
    }
    return false;
}

} // namespace ZindelExt::AUPlugin
