// Benchmarks of the undo history: a snapshot of a 200-value state in which one value changed.
#include "core/serialization/StreamItems.h"
#include "core/undo/CIncrementalHistoryManager.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <string>
#include <vector>

namespace
{

using Zindel::Serialization::CIncrementalHistoryManager;
using Zindel::Serialization::CIncrementalMemDataObject;
using Zindel::Serialization::IReadDataStream;
using Zindel::Serialization::ISerializable;
using Zindel::Serialization::IWriteDataStream;

// 200 floats, flat or split into groups of nested objects (as the plug-in state nests its parts).
class CState : public ISerializable
{
public:
    CState(int count, int groups) : m_values(count), m_groups(groups)
    {
        for (int i = 0; i < count; ++i)
        {
            m_names.push_back(Zindel::Serialization::MakeItemName("param", i).GetCString());
        }
        for (int g = 0; g < groups; ++g)
        {
            m_groupNames.push_back(Zindel::Serialization::MakeItemName("group", g).GetCString());
        }
    }

    bool Serialize(IWriteDataStream& stream) const override
    {
        if (m_groups == 0)
        {
            return WriteRange(stream, 0, m_values.size());
        }
        const size_t perGroup = m_values.size() / static_cast<size_t>(m_groups);
        for (int g = 0; g < m_groups; ++g)
        {
            stream.WriteObject(m_groupNames[g].c_str(), CGroup{*this, g * perGroup, (g + 1) * perGroup});
        }
        return true;
    }
    bool DeSerialize(const IReadDataStream&) override { return true; }

    void Change(size_t index) { m_values[index % m_values.size()] += 1; }

private:
    struct CGroup : Zindel::Serialization::ISerialize
    {
        CGroup(const CState& state, size_t first, size_t end) : owner(state), from(first), to(end) {}
        bool Serialize(IWriteDataStream& stream) const override { return owner.WriteRange(stream, from, to); }
        const CState& owner;
        size_t from;
        size_t to;
    };

    bool WriteRange(IWriteDataStream& stream, size_t from, size_t to) const
    {
        for (size_t i = from; i < to; ++i)
        {
            stream.WriteFloat(m_names[i].c_str(), m_values[i]);
        }
        return true;
    }

    std::vector<float> m_values;
    std::vector<std::string> m_names;
    std::vector<std::string> m_groupNames;
    int m_groups;
};

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// SaveState after one value changed, with the plug-in's depth of 128. The counters come from one
// save measured before the timed loop: the cells it added, and the heap it kept (the snapshot's own
// table of names included).
void SaveStateWithOneChange(benchmark::State& state)
{
    CState target(200, static_cast<int>(state.range(0)));
    CIncrementalHistoryManager history(&target);
    history.SetMaxDepth(128);
    history.SaveState();

    target.Change(7);
    const int cells = CIncrementalMemDataObject::CSharedValue::GetLiveCount();
    const size_t heap = HeapInUse();
    history.SaveState();
    state.counters["cells_added"] =
        static_cast<double>(CIncrementalMemDataObject::CSharedValue::GetLiveCount() - cells);
    state.counters["heap_bytes_added"] = static_cast<double>(HeapInUse() - heap);

    size_t index = 0;
    for (auto _ : state)
    {
        target.Change(index++ * 37);
        history.SaveState();
    }
}
BENCHMARK(SaveStateWithOneChange)->Arg(0)->Arg(10)->ArgName("groups");

} // namespace
