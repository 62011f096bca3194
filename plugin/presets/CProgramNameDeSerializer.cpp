// The reader of a plug-in state's program name alone.
#include "plugin/presets/CProgramNameDeSerializer.h"

#include "core/serialization/IReadWriteDataStream.h"

namespace Zindel::Audio::Plugin
{

bool CProgramNameDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    char* name = nullptr;
    if (!stream.ReadString("progName", name))
    {
        return false;
    }
    m_name.Attach(name);
    return true;
}

} // namespace Zindel::Audio::Plugin
