// The data stream contract: named values of seven kinds, one value per name at each level.
#pragma once

#include "core/serialization/ISerializable.h"

namespace Zindel::Serialization
{

// Reads return false, leaving the output as it was, when no value of the name exists or it is not
// of the kind asked for. Texts and blocks are handed out as new[] copies that the caller frees
// with delete[]; a stored null text reads as null, an empty block as null and size 0. A null name
// counts as "".
class IReadDataStream
{
public:
    virtual bool ReadBool(const char* name, bool& value) const = 0;
    virtual bool ReadInt(const char* name, int& value) const = 0;
    virtual bool ReadFloat(const char* name, float& value) const = 0;
    virtual bool ReadDouble(const char* name, double& value) const = 0;
    virtual bool ReadString(const char* name, char*& value) const = 0;
    virtual bool ReadData(const char* name, unsigned char*& data, int& size) const = 0;
    // Lets the reader read the nested object of the name; the reader's result, false when absent.
    virtual bool ReadObject(const char* name, IDeSerialize& reader) const = 0;
    // How many values this level holds, or -1 when the stream cannot tell. Every item of a stored
    // count is a value of its own, so a reader refuses a count above this before looking items up.
    virtual int CountValues() const { return -1; }
    virtual ~IReadDataStream() = default;
};

// Writes copy what they are given and replace any value of the same name.
class IWriteDataStream
{
public:
    virtual bool WriteBool(const char* name, const bool& value) = 0;
    virtual bool WriteInt(const char* name, const int& value) = 0;
    virtual bool WriteFloat(const char* name, const float& value) = 0;
    virtual bool WriteDouble(const char* name, const double& value) = 0;
    virtual bool WriteString(const char* name, const char* value) = 0;
    virtual bool WriteData(const char* name, const void* data, int size) = 0;
    // Creates a nested object under the name and lets the writer write into it.
    virtual bool WriteObject(const char* name, const ISerialize& writer) = 0;
    virtual ~IWriteDataStream() = default;
};

class IReadWriteDataStream : public virtual IReadDataStream, public virtual IWriteDataStream
{
};

} // namespace Zindel::Serialization
