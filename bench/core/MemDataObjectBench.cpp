// Benchmarks of the in-memory data object: named writes and reads, and copying a whole store.
#include "core/serialization/CMemDataObject.h"
#include "core/serialization/StreamItems.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using Zindel::Serialization::CMemDataObject;

std::vector<std::string> Names(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
    {
        names.push_back(Zindel::Serialization::MakeItemName("param", i).GetCString());
    }
    return names;
}

// 1000 float writes into a fresh store, then 1000 reads of them.
void WriteAndRead1000Values(benchmark::State& state)
{
    const std::vector<std::string> names = Names(1000);
    for (auto _ : state)
    {
        CMemDataObject store;
        for (size_t i = 0; i < names.size(); ++i)
        {
            store.WriteFloat(names[i].c_str(), static_cast<float>(i));
        }
        float sum = 0;
        for (const std::string& name : names)
        {
            float value = 0;
            store.ReadFloat(name.c_str(), value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(WriteAndRead1000Values);

// A store of 200 values of mixed kinds written into another stream as its stored form and read back.
void Copy200ValueStore(benchmark::State& state)
{
    CMemDataObject source;
    const std::vector<std::string> names = Names(200);
    for (size_t i = 0; i < names.size(); ++i)
    {
        const char* name = names[i].c_str();
        switch (i % 3)
        {
        case 0:
            source.WriteFloat(name, static_cast<float>(i));
            break;
        case 1:
            source.WriteInt(name, static_cast<int>(i));
            break;
        default:
            source.WriteString(name, name);
            break;
        }
    }
    for (auto _ : state)
    {
        CMemDataObject stored;
        source.Serialize(stored);
        CMemDataObject copy;
        benchmark::DoNotOptimize(copy.DeSerialize(stored));
    }
}
BENCHMARK(Copy200ValueStore);

} // namespace
