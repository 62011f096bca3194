// The holder of one typed value inside an undo snapshot.
#pragma once

#include "core/serialization/CTypedBytes.h"
#include "core/serialization/ISerializable.h"

#include <memory>

namespace Zindel::Serialization
{

class CIncrementalMemDataObject;

// Holds a value with the type codes and byte layout of CDataBuffer; an object value (type code 0) is
// a nested snapshot. Getters, setters and comparisons behave as CDataBuffer's (a NaN compares equal
// to any float or double). It does not serialize itself.
class CIncrementalDataBuffer final
{
public:
    CIncrementalDataBuffer();
    CIncrementalDataBuffer(const CIncrementalDataBuffer&) = delete;
    CIncrementalDataBuffer& operator=(const CIncrementalDataBuffer&) = delete;
    ~CIncrementalDataBuffer();

    bool GetBool(bool& value) const;
    bool GetInt(int& value) const;
    bool GetFloat(float& value) const;
    bool GetDouble(double& value) const;
    bool GetString(char*& value) const;
    bool GetData(unsigned char*& data, int& size) const;
    // The reader's DeSerialize over the nested snapshot; false when no object is held.
    bool GetObject(IDeSerialize& reader) const;

    bool SetBool(const bool& value);
    bool SetInt(const int& value);
    bool SetFloat(const float& value);
    bool SetDouble(const double& value);
    bool SetString(const char* value);
    // Refuses a negative size or a null block with a positive size, keeping the held value.
    bool SetData(const void* data, int size);
    // Holds a new nested snapshot built against the base buffer's nested snapshot (when the base holds
    // an object) and written by the writer. identical tells whether everything written equals the
    // base's; the writer's result is returned.
    bool SetObject(const ISerialize& writer, const CIncrementalDataBuffer* base, bool& identical);

    bool EqualsBool(const bool& value) const;
    bool EqualsInt(const int& value) const;
    bool EqualsFloat(const float& value) const;
    bool EqualsDouble(const double& value) const;
    bool EqualsString(const char* value) const;
    bool EqualsData(const void* data, int size) const;

private:
    CTypedBytes m_value;
    std::unique_ptr<CIncrementalMemDataObject> m_object;
};

} // namespace Zindel::Serialization
