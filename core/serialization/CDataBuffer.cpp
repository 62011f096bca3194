// The typed value holder of the memory data object.
#include "core/serialization/CDataBuffer.h"

#include "core/runtime/TObjectFactory.h"
#include "core/serialization/CMemDataObject.h"
#include "core/serialization/IReadWriteDataStream.h"

#include <climits>

namespace Zindel::Serialization
{

namespace
{

// Runs during static initialisation and registers the class only as itself, with its class id as
// both ids.
[[maybe_unused]] const bool kDataBufferRegistered = Runtime::RegisterObjectClass<CDataBuffer>();

} // namespace

CDataBuffer::CDataBuffer(int64_t size) : m_value(size) {}

CDataBuffer::~CDataBuffer() = default;

bool CDataBuffer::GetBool(bool& value) const
{
    return m_value.GetBool(value);
}

bool CDataBuffer::GetInt(int& value) const
{
    return m_value.GetInt(value);
}

bool CDataBuffer::GetFloat(float& value) const
{
    return m_value.GetFloat(value);
}

bool CDataBuffer::GetDouble(double& value) const
{
    return m_value.GetDouble(value);
}

bool CDataBuffer::GetString(char*& value) const
{
    return m_value.GetString(value);
}

bool CDataBuffer::GetData(unsigned char*& data, int& size) const
{
    return m_value.GetData(data, size);
}

bool CDataBuffer::GetObject(IDeSerialize& reader) const
{
    // An object value whose stored object failed to read answers false, as a buffer of another
    // type does.
    if (m_value.GetType() != CTypedBytes::kObject || m_object == nullptr)
    {
        return false;
    }
    return reader.DeSerialize(*m_object);
}

void CDataBuffer::Release(int type)
{
    // The stored object is dropped with every value change, so it never stays beside a value of
    // another type.
    m_object.reset();
    m_value.Clear(type);
}

bool CDataBuffer::SetBool(const bool& value)
{
    m_object.reset();
    m_value.SetBool(value);
    return true;
}

bool CDataBuffer::SetInt(const int& value)
{
    m_object.reset();
    m_value.SetInt(value);
    return true;
}

bool CDataBuffer::SetFloat(const float& value)
{
    m_object.reset();
    m_value.SetFloat(value);
    return true;
}

bool CDataBuffer::SetDouble(const double& value)
{
    m_object.reset();
    m_value.SetDouble(value);
    return true;
}

bool CDataBuffer::SetString(const char* value)
{
    m_object.reset();
    m_value.SetString(value);
    return true;
}

bool CDataBuffer::SetData(const void* data, int size)
{
    // The object is dropped only after m_value accepts the data, so a refused block leaves the
    // stored object in place.
    if (!m_value.SetData(data, size))
    {
        return false;
    }
    m_object.reset();
    return true;
}

bool CDataBuffer::SetObject(const ISerialize& writer)
{
    // Filled before the held value goes, since the writer may read from it.
    auto object = std::make_unique<CMemDataObject>();
    writer.Serialize(*object);
    Release(CTypedBytes::kObject);
    m_object = std::move(object);
    return true;
}

bool CDataBuffer::EqualsBool(const bool& value) const
{
    return m_value.EqualsBool(value);
}

bool CDataBuffer::EqualsInt(const int& value) const
{
    return m_value.EqualsInt(value);
}

bool CDataBuffer::EqualsFloat(const float& value) const
{
    return m_value.EqualsFloat(value);
}

bool CDataBuffer::EqualsDouble(const double& value) const
{
    return m_value.EqualsDouble(value);
}

bool CDataBuffer::EqualsString(const char* value) const
{
    return m_value.EqualsString(value);
}

bool CDataBuffer::EqualsData(const void* data, int size) const
{
    return m_value.EqualsData(data, size);
}

bool CDataBuffer::Serialize(IWriteDataStream& stream) const
{
    // The type is written first, then the value under "value"; later writes still run when this
    // one fails, and any failure makes the result false.
    bool written = stream.WriteInt("type", m_value.GetType());
    if (m_value.GetType() == CTypedBytes::kObject)
    {
        // A buffer whose object failed to read still writes a readable object value.
        const CMemDataObject empty;
        // The write is the left operand of &&, so it runs whatever the earlier result was.
        written = stream.WriteObject("value", m_object != nullptr ? *m_object : empty) && written;
    }
    else if (m_value.GetSize() > INT_MAX)
    {
        // The stream takes an int size, so a value above INT_MAX is not written and the result is
        // false.
        written = false;
    }
    else
    {
        written =
            stream.WriteData("value", m_value.GetBytes(), static_cast<int>(m_value.GetSize())) && written;
    }
    return written;
}

bool CDataBuffer::DeSerialize(const IReadDataStream& stream)
{
    // type starts as the held type; whether its read worked is reported only at the end, so the
    // value is still read when it fails.
    int type = m_value.GetType();
    bool result = stream.ReadInt("type", type);
    if (type == CTypedBytes::kObject)
    {
        auto object = std::make_unique<CMemDataObject>();
        const bool read = stream.ReadObject("value", *object);
        // The old value goes whether or not the read worked; after a failed read m_object stays
        // null, which GetObject reports as false and Serialize writes as an empty object.
        Release(CTypedBytes::kObject);
        if (read)
        {
            m_object = std::move(object);
        }
        return read && result;
    }

    unsigned char* data = nullptr;
    int size = 0;
    const bool read = stream.ReadData("value", data, size);
    // The unique_ptr frees the read block on every return path below.
    std::unique_ptr<unsigned char[]> bytes(data);
    if (bytes == nullptr)
    {
        size = 0;
    }
    if (read && !CTypedBytes::IsWellFormed(type, bytes.get(), size))
    {
        // A block that does not fit the read type is refused before anything changes, and is
        // freed.
        return false;
    }
    m_object.reset();
    // After a failed read, Adopt receives null bytes.
    m_value.Adopt(type, read ? std::move(bytes) : nullptr, size);
    return read && result;
}

const char* CDataBuffer::GetClassId() const
{
    return kClassId;
}

} // namespace Zindel::Serialization
