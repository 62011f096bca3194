// The set of one stream.
#include "dsp/stereo/CAudioStreamToStreams.h"

#include "dsp/CAudioStream.h"

namespace Zindel::Audio::DSP
{

// The count is fixed here: a null stream gives 0, any other stream 1, and nothing changes it
// later.
CAudioStreamToStreams::CAudioStreamToStreams(IAudioStream* stream, bool owns)
    : m_stream(stream), m_owns(owns), m_count(stream != nullptr ? 1 : 0)
{
}

CAudioStreamToStreams::~CAudioStreamToStreams()
{
    // Without ownership the pointer is only borrowed, so the caller keeps the stream alive while
    // the set is used.
    if (m_owns)
    {
        delete m_stream;
    }
}

const IAudioStream& CAudioStreamToStreams::GetAt(int) const
{
    return m_stream != nullptr ? *m_stream : CAudioStream::GetNoStream();
}

IAudioStream& CAudioStreamToStreams::GetAt(int)
{
    return m_stream != nullptr ? *m_stream : CAudioStream::GetNoStream();
}

} // namespace Zindel::Audio::DSP
