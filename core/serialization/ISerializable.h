// The interfaces of objects that write themselves to a data stream and read themselves back.
#pragma once

namespace Zindel::Serialization
{

class IReadDataStream;
class IWriteDataStream;

// Writes the object's named values; true when every write succeeded.
class ISerialize
{
public:
    virtual bool Serialize(IWriteDataStream& stream) const = 0;
    virtual ~ISerialize() = default;
};

// Reads the values into an existing object; true when every read succeeded. A value that cannot be
// read leaves the object's current value, so old and partial stores load.
class IDeSerialize
{
public:
    virtual bool DeSerialize(const IReadDataStream& stream) = 0;
    virtual ~IDeSerialize() = default;
};

class ISerializable : public virtual ISerialize, public virtual IDeSerialize
{
};

// A storable object of some interface, stored with its class id so that it can be created again
// through the object factory.
class ITypeSerializable : public virtual ISerializable
{
public:
    // The class id, static text: the id under which the class is registered.
    virtual const char* GetTypeId() const = 0;
};

} // namespace Zindel::Serialization
