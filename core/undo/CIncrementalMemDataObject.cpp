// Undo snapshots that share unchanged values with the snapshot they are built from.
#include "core/undo/CIncrementalMemDataObject.h"

#include <algorithm>
#include <atomic>
#include <climits>

namespace Zindel::Serialization
{

namespace
{

// Counts CSharedValue objects across all snapshots. Relaxed order is enough for a counter that
// orders no other data.
std::atomic<int> g_liveCells{0};

std::string KeyOf(const char* name)
{
    // A null name and "" map to the same entry.
    return name != nullptr ? name : "";
}

} // namespace

CIncrementalMemDataObject::CSharedValue::CSharedValue()
{
    g_liveCells.fetch_add(1, std::memory_order_relaxed);
}

CIncrementalMemDataObject::CSharedValue::~CSharedValue()
{
    g_liveCells.fetch_sub(1, std::memory_order_relaxed);
}

int CIncrementalMemDataObject::CSharedValue::GetLiveCount()
{
    return g_liveCells.load(std::memory_order_relaxed);
}

// Starts identical only with a base. Without one, even a snapshot with nothing written differs, so
// the first SaveState keeps it.
CIncrementalMemDataObject::CIncrementalMemDataObject(const CIncrementalMemDataObject* base)
    : m_base(base), m_identical(base != nullptr)
{
}

CIncrementalMemDataObject::~CIncrementalMemDataObject() = default;

const CIncrementalMemDataObject::CSharedValue* CIncrementalMemDataObject::Find(const char* name) const
{
    // Reads consult only the snapshot's own table, never the base.
    const auto found = m_table.find(KeyOf(name));
    return found != m_table.end() ? found->second.get() : nullptr;
}

std::shared_ptr<CIncrementalMemDataObject::CSharedValue>
CIncrementalMemDataObject::FindInBase(const char* name) const
{
    if (m_base == nullptr)
    {
        return nullptr;
    }
    const auto found = m_base->m_table.find(KeyOf(name));
    // Returns a new reference to the base's cell, which the caller may enter in its own table to
    // share it.
    return found != m_base->m_table.end() ? found->second : nullptr;
}

bool CIncrementalMemDataObject::ReadBool(const char* name, bool& value) const
{
    const CSharedValue* cell = Find(name);
    return cell != nullptr && cell->GetBuffer().GetBool(value);
}

bool CIncrementalMemDataObject::ReadInt(const char* name, int& value) const
{
    const CSharedValue* cell = Find(name);
    return cell != nullptr && cell->GetBuffer().GetInt(value);
}

bool CIncrementalMemDataObject::ReadFloat(const char* name, float& value) const
{
    const CSharedValue* cell = Find(name);
    return cell != nullptr && cell->GetBuffer().GetFloat(value);
}

bool CIncrementalMemDataObject::ReadDouble(const char* name, double& value) const
{
    const CSharedValue* cell = Find(name);
    return cell != nullptr && cell->GetBuffer().GetDouble(value);
}

bool CIncrementalMemDataObject::ReadString(const char* name, char*& value) const
{
    const CSharedValue* cell = Find(name);
    return cell != nullptr && cell->GetBuffer().GetString(value);
}

bool CIncrementalMemDataObject::ReadData(const char* name, unsigned char*& data, int& size) const
{
    const CSharedValue* cell = Find(name);
    return cell != nullptr && cell->GetBuffer().GetData(data, size);
}

bool CIncrementalMemDataObject::ReadObject(const char* name, IDeSerialize& reader) const
{
    const CSharedValue* cell = Find(name);
    return cell != nullptr && cell->GetBuffer().GetObject(reader);
}

int CIncrementalMemDataObject::CountValues() const
{
    // Clamped so that a table larger than INT_MAX cannot overflow the int.
    return static_cast<int>(std::min<size_t>(m_table.size(), INT_MAX));
}

bool CIncrementalMemDataObject::HasValue(const char* name) const
{
    return Find(name) != nullptr;
}

template <class TEquals, class TSet>
bool CIncrementalMemDataObject::WritePlain(const char* name, TEquals equals, TSet set)
{
    // If the base has an equal value under this name, its cell is shared, and the identical flag
    // is untouched. Otherwise a new cell is filled by set. For example, with base "x"=3, writing 3
    // shares the cell, while writing 4 makes a new cell and clears the flag. A refused set returns
    // before the table or flag change, so the earlier value stays.
    std::shared_ptr<CSharedValue> cell = FindInBase(name);
    if (cell == nullptr || !equals(cell->GetBuffer()))
    {
        auto own = std::make_shared<CSharedValue>();
        if (!set(own->GetBuffer()))
        {
            return false;
        }
        m_identical = false;
        cell = std::move(own);
    }
    // Replaces any earlier entry of the name, dropping its reference.
    m_table.insert_or_assign(KeyOf(name), std::move(cell));
    return true;
}

bool CIncrementalMemDataObject::WriteBool(const char* name, const bool& value)
{
    return WritePlain(
        name, [&](const CIncrementalDataBuffer& base) { return base.EqualsBool(value); },
        [&](CIncrementalDataBuffer& buffer) { return buffer.SetBool(value); });
}

bool CIncrementalMemDataObject::WriteInt(const char* name, const int& value)
{
    return WritePlain(
        name, [&](const CIncrementalDataBuffer& base) { return base.EqualsInt(value); },
        [&](CIncrementalDataBuffer& buffer) { return buffer.SetInt(value); });
}

bool CIncrementalMemDataObject::WriteFloat(const char* name, const float& value)
{
    return WritePlain(
        name, [&](const CIncrementalDataBuffer& base) { return base.EqualsFloat(value); },
        [&](CIncrementalDataBuffer& buffer) { return buffer.SetFloat(value); });
}

bool CIncrementalMemDataObject::WriteDouble(const char* name, const double& value)
{
    return WritePlain(
        name, [&](const CIncrementalDataBuffer& base) { return base.EqualsDouble(value); },
        [&](CIncrementalDataBuffer& buffer) { return buffer.SetDouble(value); });
}

bool CIncrementalMemDataObject::WriteString(const char* name, const char* value)
{
    return WritePlain(
        name, [&](const CIncrementalDataBuffer& base) { return base.EqualsString(value); },
        [&](CIncrementalDataBuffer& buffer) { return buffer.SetString(value); });
}

bool CIncrementalMemDataObject::WriteData(const char* name, const void* data, int size)
{
    // Checked before comparing: an invalid block must not be taken as equal to an empty one.
    if (size < 0 || (data == nullptr && size > 0))
    {
        return false;
    }
    return WritePlain(
        name, [&](const CIncrementalDataBuffer& base) { return base.EqualsData(data, size); },
        [&](CIncrementalDataBuffer& buffer) { return buffer.SetData(data, size); });
}

bool CIncrementalMemDataObject::WriteObject(const char* name, const ISerialize& writer)
{
    RemoveValue(name);
    // Looked up after the removal, since the base's table is untouched by it.
    std::shared_ptr<CSharedValue> baseCell = FindInBase(name);
    auto cell = std::make_shared<CSharedValue>();
    bool identical = false;
    // Builds the nested snapshot against the base cell's object when that cell holds one.
    const bool written = cell->GetBuffer().SetObject(
        writer, baseCell != nullptr ? &baseCell->GetBuffer() : nullptr, identical);
    // Combined before the result is checked, so a failed write of a differing object still clears
    // the flag.
    m_identical = m_identical && identical;
    if (!written)
    {
        return false;
    }
    // An identical nested snapshot can only have been built against a base cell holding an object.
    m_table.insert_or_assign(KeyOf(name),
                             identical && baseCell != nullptr ? std::move(baseCell) : std::move(cell));
    return true;
}

void CIncrementalMemDataObject::RemoveAll()
{
    m_table.clear();
    // A table cleared for rewriting is not identical until ResetIdenticalFlag says so, as
    // UpdateState does next.
    m_identical = false;
}

bool CIncrementalMemDataObject::RemoveValue(const char* name)
{
    m_table.erase(KeyOf(name));
    return true;
}

void CIncrementalMemDataObject::SetBase(const CIncrementalMemDataObject* base)
{
    m_base = base;
    // Values written earlier were compared against the old base, so the flag no longer holds.
    m_identical = false;
}

void CIncrementalMemDataObject::ResetIdenticalFlag()
{
    // Lets a rewrite of the same snapshot start over, as a new snapshot would.
    m_identical = m_base != nullptr;
}

} // namespace Zindel::Serialization
