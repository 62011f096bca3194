// The reader of a plug-in state's program name alone.
#pragma once

#include "core/serialization/ISerializable.h"
#include "core/string/CCharString.h"

namespace Zindel::Audio::Plugin
{

class CProgramNameDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    // Reads "progName" into the name; false, the name unchanged, when it cannot be read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    ~CProgramNameDeSerializer() override = default;

    const Core::CCharString& GetName() const { return m_name; }

private:
    Core::CCharString m_name;
};

} // namespace Zindel::Audio::Plugin
