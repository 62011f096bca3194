// The bytes of one plain typed value, laid out as they are stored: type code, size and bytes.
#pragma once

#include <cstdint>
#include <memory>

namespace Zindel::Serialization
{

// Numbers are held little-endian, bool as one byte 0 or 1, a text with its terminating NUL (nothing
// for a null text), a block as its bytes (nothing for size 0). A getter succeeds only when the type
// code and the size match its kind. The holders of one value (the memory data object's buffer, the
// undo snapshots' buffer) keep one of these and add the nested object of type code 0.
class CTypedBytes
{
public:
    enum EType : int
    {
        kNone = -1,
        kObject = 0,
        kBool = 1,
        kInt = 2,
        kFloat = 3,
        kDouble = 4,
        kString = 5,
        kData = 6,
    };

    // Type code -1 with size zeroed bytes (none for a size of 0 or less).
    explicit CTypedBytes(int64_t size = 0);
    CTypedBytes(const CTypedBytes&) = delete;
    CTypedBytes& operator=(const CTypedBytes&) = delete;

    int GetType() const { return m_type; }
    int64_t GetSize() const { return m_size; }
    // Null when nothing is held.
    const unsigned char* GetBytes() const { return m_bytes.get(); }

    // Releases the bytes and takes the type code, holding nothing.
    void Clear(int type);
    // Takes a block allocated with new[]; a null block holds nothing.
    void Adopt(int type, std::unique_ptr<unsigned char[]> bytes, int64_t size);

    bool GetBool(bool& value) const;
    bool GetInt(int& value) const;
    bool GetFloat(float& value) const;
    bool GetDouble(double& value) const;
    bool GetString(char*& value) const;
    bool GetData(unsigned char*& data, int& size) const;

    void SetBool(bool value);
    void SetInt(int value);
    void SetFloat(float value);
    void SetDouble(double value);
    void SetString(const char* value);
    // A negative size, or a null block with a positive size, is refused and changes nothing.
    bool SetData(const void* data, int size);

    bool EqualsBool(bool value) const;
    bool EqualsInt(int value) const;
    // Neither is less nor greater than the other: a NaN on either side compares equal.
    bool EqualsFloat(float value) const;
    bool EqualsDouble(double value) const;
    bool EqualsString(const char* value) const;
    // A block of size 0 counts as no block.
    bool EqualsData(const void* data, int size) const;

    // Whether bytes read from a store can be held under the type code: a text must end with its NUL,
    // so that every later read of it stays inside the block.
    static bool IsWellFormed(int type, const unsigned char* bytes, int64_t size);

private:
    // Holds a copy of size bytes.
    void Assign(int type, const void* bytes, int64_t size);
    // Copies the bytes of a number of the given width when type code and size match.
    bool Read(int type, void* value, int64_t width) const;

    int64_t m_size = 0;
    int m_type = kNone;
    std::unique_ptr<unsigned char[]> m_bytes;
};

} // namespace Zindel::Serialization
