// The interfaces of a holder of one typed value: its read side and its write side.
#pragma once

#include "core/serialization/ISerializable.h"

namespace Zindel::Serialization
{

// A getter succeeds only for a value of its own kind; texts and blocks come out as new[] copies.
class IConstDataHolder
{
public:
    virtual bool GetBool(bool& value) const = 0;
    virtual bool GetInt(int& value) const = 0;
    virtual bool GetFloat(float& value) const = 0;
    virtual bool GetDouble(double& value) const = 0;
    virtual bool GetString(char*& value) const = 0;
    virtual bool GetData(unsigned char*& data, int& size) const = 0;
    // The reader's DeSerialize over the held object.
    virtual bool GetObject(IDeSerialize& reader) const = 0;
    virtual ~IConstDataHolder() = default;
};

// A setter releases the held value first: changing the kind never converts.
class IDataHolder : public virtual IConstDataHolder
{
public:
    virtual bool SetBool(const bool& value) = 0;
    virtual bool SetInt(const int& value) = 0;
    virtual bool SetFloat(const float& value) = 0;
    virtual bool SetDouble(const double& value) = 0;
    virtual bool SetString(const char* value) = 0;
    virtual bool SetData(const void* data, int size) = 0;
    virtual bool SetObject(const ISerialize& writer) = 0;
};

} // namespace Zindel::Serialization
