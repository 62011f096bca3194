// The typed value holder of undo snapshots.
#include "core/undo/CIncrementalDataBuffer.h"

#include "core/undo/CIncrementalMemDataObject.h"

namespace Zindel::Serialization
{

CIncrementalDataBuffer::CIncrementalDataBuffer() = default;

CIncrementalDataBuffer::~CIncrementalDataBuffer() = default;

bool CIncrementalDataBuffer::GetBool(bool& value) const
{
    return m_value.GetBool(value);
}

bool CIncrementalDataBuffer::GetInt(int& value) const
{
    return m_value.GetInt(value);
}

bool CIncrementalDataBuffer::GetFloat(float& value) const
{
    return m_value.GetFloat(value);
}

bool CIncrementalDataBuffer::GetDouble(double& value) const
{
    return m_value.GetDouble(value);
}

bool CIncrementalDataBuffer::GetString(char*& value) const
{
    return m_value.GetString(value);
}

bool CIncrementalDataBuffer::GetData(unsigned char*& data, int& size) const
{
    return m_value.GetData(data, size);
}

bool CIncrementalDataBuffer::GetObject(IDeSerialize& reader) const
{
    // Both checks are needed. Every plain setter resets m_object and switches the type, while
    // SetObject sets the object type only together with a new snapshot. If either check fails,
    // there is no nested snapshot to read.
    if (m_value.GetType() != CTypedBytes::kObject || m_object == nullptr)
    {
        return false;
    }
    return reader.DeSerialize(*m_object);
}

bool CIncrementalDataBuffer::SetBool(const bool& value)
{
    // Each plain setter first drops the nested snapshot. That keeps m_object non-null only while
    // the held type is the object type.
    m_object.reset();
    m_value.SetBool(value);
    return true;
}

bool CIncrementalDataBuffer::SetInt(const int& value)
{
    m_object.reset();
    m_value.SetInt(value);
    return true;
}

bool CIncrementalDataBuffer::SetFloat(const float& value)
{
    m_object.reset();
    m_value.SetFloat(value);
    return true;
}

bool CIncrementalDataBuffer::SetDouble(const double& value)
{
    m_object.reset();
    m_value.SetDouble(value);
    return true;
}

bool CIncrementalDataBuffer::SetString(const char* value)
{
    m_object.reset();
    m_value.SetString(value);
    return true;
}

bool CIncrementalDataBuffer::SetData(const void* data, int size)
{
    // The reset comes only after SetData succeeds. On a refused block, the earlier value stays as
    // it was, including any nested snapshot.
    if (!m_value.SetData(data, size))
    {
        return false;
    }
    m_object.reset();
    return true;
}

bool CIncrementalDataBuffer::SetObject(const ISerialize& writer, const CIncrementalDataBuffer* base,
                                       bool& identical)
{
    // The base's nested snapshot is used only while the base holds an object. A base holding an
    // int, say, gives a nested snapshot without base, which starts not identical and so is never
    // shared.
    const CIncrementalMemDataObject* nestedBase =
        base != nullptr && base->m_value.GetType() == CTypedBytes::kObject ? base->m_object.get() : nullptr;
    auto object = std::make_unique<CIncrementalMemDataObject>(nestedBase);
    const bool written = writer.Serialize(*object);
    // Read before SetBase below, which clears the flag.
    identical = object->IsIdenticalToBase();
    // A nested snapshot is never written again, and the snapshot that holds its base may be destroyed
    // first (the depth limit drops the oldest): it keeps no pointer to it.
    object->SetBase(nullptr);
    // Marks the value as an object, which GetObject checks together with m_object.
    m_value.Clear(CTypedBytes::kObject);
    m_object = std::move(object);
    // The new snapshot is held even when the writer fails; only the returned result tells the
    // caller.
    return written;
}

bool CIncrementalDataBuffer::EqualsBool(const bool& value) const
{
    // Comparisons look only at m_value. Nested objects are compared instead through SetObject's
    // identical flag.
    return m_value.EqualsBool(value);
}

bool CIncrementalDataBuffer::EqualsInt(const int& value) const
{
    return m_value.EqualsInt(value);
}

bool CIncrementalDataBuffer::EqualsFloat(const float& value) const
{
    return m_value.EqualsFloat(value);
}

bool CIncrementalDataBuffer::EqualsDouble(const double& value) const
{
    return m_value.EqualsDouble(value);
}

bool CIncrementalDataBuffer::EqualsString(const char* value) const
{
    return m_value.EqualsString(value);
}

bool CIncrementalDataBuffer::EqualsData(const void* data, int size) const
{
    return m_value.EqualsData(data, size);
}

} // namespace Zindel::Serialization
