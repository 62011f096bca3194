// The holder of one typed value of a data stream, which also writes and reads itself.
#pragma once

#include "core/serialization/CTypedBytes.h"
#include "core/serialization/IDataHolder.h"
#include "core/serialization/ISerializable.h"

#include <cstdint>
#include <memory>

namespace Zindel::Serialization
{

class CMemDataObject;

// Type codes are those of CTypedBytes: -1 for a new buffer, 0 for a nested memory data object, 1 to
// 6 for bool, int, float, double, string and data. Setters release the held value, store the new one
// and return true (SetData refuses a negative size or a null block with a positive size).
class CDataBuffer : public virtual IDataHolder, public virtual ISerializable
{
public:
    static constexpr const char* kClassId = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

    // Type code -1, holding size zeroed bytes.
    explicit CDataBuffer(int64_t size = 0);
    CDataBuffer(const CDataBuffer&) = delete;
    CDataBuffer& operator=(const CDataBuffer&) = delete;

    bool GetBool(bool& value) const override;
    bool GetInt(int& value) const override;
    bool GetFloat(float& value) const override;
    bool GetDouble(double& value) const override;
    bool GetString(char*& value) const override;
    bool GetData(unsigned char*& data, int& size) const override;
    bool GetObject(IDeSerialize& reader) const override;
    ~CDataBuffer() override;
    bool SetBool(const bool& value) override;
    bool SetInt(const int& value) override;
    bool SetFloat(const float& value) override;
    bool SetDouble(const double& value) override;
    bool SetString(const char* value) override;
    bool SetData(const void* data, int size) override;
    // Holds a new memory data object that the writer has written itself into; the writer's own
    // result is not looked at.
    bool SetObject(const ISerialize& writer) override;

    virtual bool EqualsBool(const bool& value) const;
    virtual bool EqualsInt(const int& value) const;
    virtual bool EqualsFloat(const float& value) const;
    virtual bool EqualsDouble(const double& value) const;
    virtual bool EqualsString(const char* value) const;
    virtual bool EqualsData(const void* data, int size) const;

    // "type" with the type code, then "value": the nested object for code 0 (an empty one when none is
    // held), the held bytes for every other code.
    bool Serialize(IWriteDataStream& stream) const override;
    // A text stored without its terminating NUL fails the read and leaves the buffer as it was.
    bool DeSerialize(const IReadDataStream& stream) override;

    virtual const char* GetClassId() const;

private:
    // Releases the held value and takes the type code.
    void Release(int type);

    CTypedBytes m_value;
    std::unique_ptr<CMemDataObject> m_object;
};

} // namespace Zindel::Serialization
