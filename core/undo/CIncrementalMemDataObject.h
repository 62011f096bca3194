// One undo snapshot: a complete set of named values that shares unchanged values with its base.
#pragma once

#include "core/serialization/IReadWriteDataStream.h"
#include "core/undo/CIncrementalDataBuffer.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Zindel::Serialization
{

// Every value written is entered in the snapshot's own table, so reads never consult the base. A
// plain value equal to the base's value of the same name takes another reference on the base's
// cell instead of a copy; an object whose nested values all equal the base's shares the base's whole
// cell. The identical flag tells whether everything written so far equals the base; values of the
// base that are not written do not clear it. A null name counts as "".
class CIncrementalMemDataObject : public virtual IReadWriteDataStream
{
public:
    // A shared value cell: one buffer, destroyed with the last table entry (of any snapshot) that
    // refers to it.
    class CSharedValue
    {
    public:
        CSharedValue();
        CSharedValue(const CSharedValue&) = delete;
        CSharedValue& operator=(const CSharedValue&) = delete;
        ~CSharedValue();

        CIncrementalDataBuffer& GetBuffer() { return m_buffer; }
        const CIncrementalDataBuffer& GetBuffer() const { return m_buffer; }

        // The number of cells alive in the process, which shows how much snapshots share.
        static int GetLiveCount();

    private:
        CIncrementalDataBuffer m_buffer;
    };

    // Empty; identical exactly when there is a base. The base must outlive the snapshot's writes.
    explicit CIncrementalMemDataObject(const CIncrementalMemDataObject* base = nullptr);
    CIncrementalMemDataObject(const CIncrementalMemDataObject&) = delete;
    CIncrementalMemDataObject& operator=(const CIncrementalMemDataObject&) = delete;

    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, int& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    bool ReadString(const char* name, char*& value) const override;
    bool ReadData(const char* name, unsigned char*& data, int& size) const override;
    bool ReadObject(const char* name, IDeSerialize& reader) const override;
    int CountValues() const override;
    ~CIncrementalMemDataObject() override;
    virtual bool HasValue(const char* name) const;
    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteString(const char* name, const char* value) override;
    // Refuses a negative size or a null block with a positive size, keeping the earlier value.
    bool WriteData(const char* name, const void* data, int size) override;
    // Removes the earlier value first; a failing writer leaves no value of the name.
    bool WriteObject(const char* name, const ISerialize& writer) override;
    // Drops every reference and clears the identical flag.
    virtual void RemoveAll();
    // Drops the reference on the name's cell; true also when there was none.
    virtual bool RemoveValue(const char* name);

    bool IsIdenticalToBase() const { return m_identical; }
    // Clears the identical flag.
    void SetBase(const CIncrementalMemDataObject* base);
    // Identical exactly when there is a base.
    void ResetIdenticalFlag();

private:
    const CSharedValue* Find(const char* name) const;
    std::shared_ptr<CSharedValue> FindInBase(const char* name) const;
    // Shares the base's cell when equals holds for it, else enters a new cell filled by set.
    template <class TEquals, class TSet>
    bool WritePlain(const char* name, TEquals equals, TSet set);

    const CIncrementalMemDataObject* m_base;
    std::unordered_map<std::string, std::shared_ptr<CSharedValue>> m_table;
    bool m_identical;
};

} // namespace Zindel::Serialization
