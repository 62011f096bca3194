// The bytes of one plain typed value.
#include "core/serialization/CTypedBytes.h"

#include <cstring>

namespace Zindel::Serialization
{

// The stored layout is little-endian, which is the byte order of every platform we build for.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "values are stored little-endian");

namespace
{

// Used for float equality. For ordinary values it matches ==, and +0 and -0 count as equal.
template <class T>
bool NeitherLessNorGreater(T a, T b)
{
    return !(a < b) && !(a > b);
}

} // namespace

CTypedBytes::CTypedBytes(int64_t size)
{
    // make_unique of an array value-initializes, so the bytes start as zeros. A size of 0 or less
    // keeps the null block and size 0.
    if (size > 0)
    {
        m_bytes = std::make_unique<unsigned char[]>(static_cast<size_t>(size));
        m_size = size;
    }
}

void CTypedBytes::Clear(int type)
{
    m_bytes.reset();
    m_size = 0;
    m_type = type;
}

void CTypedBytes::Adopt(int type, std::unique_ptr<unsigned char[]> bytes, int64_t size)
{
    m_bytes = std::move(bytes);
    // The caller's size is taken as the block's length. Only a null block forces the size to 0.
    m_size = m_bytes != nullptr ? size : 0;
    m_type = type;
}

void CTypedBytes::Assign(int type, const void* bytes, int64_t size)
{
    // Allocated and copied before the old bytes go, in case the source lies inside them.
    std::unique_ptr<unsigned char[]> copy;
    // A size of 0 leaves copy null, so Adopt records size 0 and nothing is held. SetData(p, 0) is
    // one example.
    if (size > 0)
    {
        copy = std::make_unique<unsigned char[]>(static_cast<size_t>(size));
        std::memcpy(copy.get(), bytes, static_cast<size_t>(size));
    }
    Adopt(type, std::move(copy), size);
}

bool CTypedBytes::Read(int type, void* value, int64_t width) const
{
    // The size must equal the width exactly, so a read never truncates or overruns. GetInt on a
    // value set by SetDouble already fails on the type code.
    if (m_type != type || m_size != width || m_bytes == nullptr)
    {
        return false;
    }
    std::memcpy(value, m_bytes.get(), static_cast<size_t>(width));
    return true;
}

bool CTypedBytes::GetBool(bool& value) const
{
    unsigned char byte = 0;
    if (!Read(kBool, &byte, 1))
    {
        return false;
    }
    // A stored byte other than 0 or 1 must not become an invalid bool.
    value = byte != 0;
    return true;
}

bool CTypedBytes::GetInt(int& value) const
{
    return Read(kInt, &value, sizeof(int32_t));
}

bool CTypedBytes::GetFloat(float& value) const
{
    return Read(kFloat, &value, sizeof(float));
}

bool CTypedBytes::GetDouble(double& value) const
{
    return Read(kDouble, &value, sizeof(double));
}

bool CTypedBytes::GetString(char*& value) const
{
    if (m_type != kString)
    {
        return false;
    }
    char* copy = nullptr;
    if (m_bytes != nullptr)
    {
        // The copy is made with new[] and handed to the caller, and it includes the NUL. A null
        // text, which is type 5 with no bytes, succeeds with value null.
        copy = new char[static_cast<size_t>(m_size)];
        std::memcpy(copy, m_bytes.get(), static_cast<size_t>(m_size));
    }
    value = copy;
    return true;
}

bool CTypedBytes::GetData(unsigned char*& data, int& size) const
{
    if (m_type != kData)
    {
        return false;
    }
    unsigned char* copy = nullptr;
    if (m_bytes != nullptr)
    {
        copy = new unsigned char[static_cast<size_t>(m_size)];
        std::memcpy(copy, m_bytes.get(), static_cast<size_t>(m_size));
    }
    data = copy;
    // Nothing held gives null and size 0, which is what SetData with size 0 leaves.
    size = copy != nullptr ? static_cast<int>(m_size) : 0;
    return true;
}

void CTypedBytes::SetBool(bool value)
{
    // A bool is stored as exactly one byte, 0 or 1.
    const unsigned char byte = value ? 1 : 0;
    Assign(kBool, &byte, 1);
}

void CTypedBytes::SetInt(int value)
{
    Assign(kInt, &value, sizeof(int32_t));
}

void CTypedBytes::SetFloat(float value)
{
    Assign(kFloat, &value, sizeof(float));
}

void CTypedBytes::SetDouble(double value)
{
    Assign(kDouble, &value, sizeof(double));
}

void CTypedBytes::SetString(const char* value)
{
    if (value == nullptr)
    {
        Clear(kString);
        return;
    }
    // The length includes the NUL: "ab" stores 3 bytes and "" stores 1. A null text stores none,
    // so "" and null stay distinct.
    Assign(kString, value, static_cast<int64_t>(std::strlen(value)) + 1);
}

bool CTypedBytes::SetData(const void* data, int size)
{
    // The check comes before Assign, so a refused call keeps both the bytes and the type code.
    if (size < 0 || (data == nullptr && size > 0))
    {
        return false;
    }
    Assign(kData, data, size);
    return true;
}

bool CTypedBytes::EqualsBool(bool value) const
{
    bool held = false;
    return GetBool(held) && held == value;
}

bool CTypedBytes::EqualsInt(int value) const
{
    int held = 0;
    return GetInt(held) && held == value;
}

bool CTypedBytes::EqualsFloat(float value) const
{
    float held = 0;
    return GetFloat(held) && NeitherLessNorGreater(held, value);
}

bool CTypedBytes::EqualsDouble(double value) const
{
    double held = 0;
    return GetDouble(held) && NeitherLessNorGreater(held, value);
}

bool CTypedBytes::EqualsString(const char* value) const
{
    if (m_type != kString)
    {
        return false;
    }
    // A null argument equals only a held null text, and a held null text equals only a null
    // argument.
    if (value == nullptr || m_bytes == nullptr)
    {
        return value == nullptr && m_bytes == nullptr;
    }
    // Sizes are compared first, so memcmp stays inside both blocks. "ab" (3 bytes) against a held
    // "abc" (4 bytes) is unequal without comparing bytes.
    const int64_t size = static_cast<int64_t>(std::strlen(value)) + 1;
    return size == m_size && std::memcmp(value, m_bytes.get(), static_cast<size_t>(size)) == 0;
}

bool CTypedBytes::EqualsData(const void* data, int size) const
{
    if (m_type != kData || size < 0)
    {
        return false;
    }
    // A null pointer or a size of 0 on the argument side means no block. EqualsData(p, 0) is true
    // for a value set by SetData(nullptr, 0).
    if (data == nullptr || size == 0 || m_bytes == nullptr)
    {
        return (data == nullptr || size == 0) && m_bytes == nullptr;
    }
    return size == m_size && std::memcmp(data, m_bytes.get(), static_cast<size_t>(size)) == 0;
}

bool CTypedBytes::IsWellFormed(int type, const unsigned char* bytes, int64_t size)
{
    if (size < 0 || (bytes == nullptr && size != 0))
    {
        return false;
    }
    // A size-0 text is the null text and passes. "ab" in 2 bytes fails, while "ab\0" in 3 bytes
    // passes. Other type codes pass in any shape, and their getters check the width later.
    return type != kString || size == 0 || bytes[size - 1] == '\0';
}

} // namespace Zindel::Serialization
