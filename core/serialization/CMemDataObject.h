// The data stream kept in memory: named typed values, each held by a CDataBuffer.
#pragma once

#include "core/serialization/CDataBuffer.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/ISerializable.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Zindel::Serialization
{

// One value per name, found by hashing the exact name (a null name counts as ""). A read of another
// kind than the one written fails and changes nothing. It is itself serializable: its stored form is
// "ItemsCount", then "ItemName<i>" (the name) and "Item<i>" (the buffer) for each value.
class CMemDataObject : public virtual IReadWriteDataStream, public virtual ISerializable
{
public:
    CMemDataObject() = default;
    CMemDataObject(const CMemDataObject&) = delete;
    CMemDataObject& operator=(const CMemDataObject&) = delete;

    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, int& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    bool ReadString(const char* name, char*& value) const override;
    bool ReadData(const char* name, unsigned char*& data, int& size) const override;
    bool ReadObject(const char* name, IDeSerialize& reader) const override;
    int CountValues() const override;
    ~CMemDataObject() override = default;
    virtual bool HasValue(const char* name) const;
    // Writes return true; WriteData refuses a negative size or a null block with a positive size and
    // then keeps the earlier value.
    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteString(const char* name, const char* value) override;
    bool WriteData(const char* name, const void* data, int size) override;
    // Stores a new nested memory data object that the writer has written itself into; the writer's
    // own result is not looked at.
    bool WriteObject(const char* name, const ISerialize& writer) override;
    // True also when no value of the name was held.
    virtual bool RemoveValue(const char* name);
    virtual void RemoveAll();

    // Every write is attempted; true when all succeeded.
    bool Serialize(IWriteDataStream& stream) const override;
    // Replaces the content with the stored values. A value whose name or buffer cannot be read is
    // dropped and fails the read, the others are read; a name stored twice keeps its first value.
    // Without "ItemsCount" the object ends empty; a count that is negative, beyond the stored-count
    // cap or above the values the stream holds fails the read and leaves the content as it was.
    bool DeSerialize(const IReadDataStream& stream) override;

private:
    const CDataBuffer* Find(const char* name) const;
    // Builds a buffer with set and, when that succeeds, enters it under the name.
    template <class TSet>
    bool Write(const char* name, TSet set);

    std::unordered_map<std::string, std::unique_ptr<CDataBuffer>> m_values;
};

} // namespace Zindel::Serialization
