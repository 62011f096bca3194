// Benchmarks of the XML data object: writing a 200-value state to text, and parsing and reading it; saving
// an object of as many values as a reader accepts.
#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/ISerializable.h"
#include "core/serialization/StreamItems.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Zindel::Serialization::CXmlDataObject;
using Zindel::Serialization::IReadDataStream;
using Zindel::Serialization::IWriteDataStream;

std::vector<std::string> Names(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
    {
        names.push_back(Zindel::Serialization::MakeItemName("param", i).GetCString());
    }
    return names;
}

// 200 values in mode 0: floats, ints and texts in turn, as a plug-in state holds them.
void WriteState(IWriteDataStream& stream, const std::vector<std::string>& names)
{
    for (size_t i = 0; i < names.size(); ++i)
    {
        const char* name = names[i].c_str();
        switch (i % 3)
        {
        case 0:
            stream.WriteFloat(name, static_cast<float>(i) * 0.37f);
            break;
        case 1:
            stream.WriteInt(name, static_cast<int>(i));
            break;
        default:
            stream.WriteString(name, name);
            break;
        }
    }
}

std::string StateText(const std::vector<std::string>& names)
{
    CXmlDataObject xml("Preset", 0);
    WriteState(xml, names);
    char* text = nullptr;
    xml.SaveToText(text);
    const std::unique_ptr<char[]> owned(text);
    return text;
}

void Write200ValueStateToText(benchmark::State& state)
{
    const std::vector<std::string> names = Names(200);
    for (auto _ : state)
    {
        CXmlDataObject xml("Preset", 0);
        WriteState(xml, names);
        char* text = nullptr;
        xml.SaveToText(text);
        const std::unique_ptr<char[]> owned(text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(Write200ValueStateToText);

void Parse200ValueStateAndReadIt(benchmark::State& state)
{
    const std::vector<std::string> names = Names(200);
    const std::string text = StateText(names);
    state.counters["text_bytes"] = static_cast<double>(text.size());
    for (auto _ : state)
    {
        CXmlDataObject xml("Preset", 0);
        xml.LoadFromText(text.c_str(), static_cast<int>(text.size()));
        int read = 0;
        for (size_t i = 0; i < names.size(); ++i)
        {
            const char* name = names[i].c_str();
            float f = 0;
            int n = 0;
            char* s = nullptr;
            switch (i % 3)
            {
            case 0:
                read += xml.ReadFloat(name, f);
                break;
            case 1:
                read += xml.ReadInt(name, n);
                break;
            default:
                read += xml.ReadString(name, s);
                delete[] s;
                break;
            }
        }
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(Parse200ValueStateAndReadIt);

// A state whose one object holds n floats, as an editor section of n parameters does, saved to text.
// Filling a new object must not search the values it already wrote: the time per value stays flat.
void SaveObjectOfManyValues(benchmark::State& state)
{
    struct CValues : Zindel::Serialization::ISerialize
    {
        explicit CValues(const std::vector<std::string>& names) : names(names) {}
        bool Serialize(IWriteDataStream& stream) const override
        {
            bool all = true;
            for (size_t i = 0; i < names.size(); ++i)
            {
                all = stream.WriteFloat(names[i].c_str(), static_cast<float>(i) * 0.37f) && all;
            }
            return all;
        }
        const std::vector<std::string>& names;
    };
    const std::vector<std::string> names = Names(static_cast<int>(state.range(0)));
    const CValues values(names);
    for (auto _ : state)
    {
        CXmlDataObject xml("State", 0);
        xml.WriteObject("editor", values);
        char* text = nullptr;
        xml.SaveToText(text);
        const std::unique_ptr<char[]> owned(text);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SaveObjectOfManyValues)
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(65536)
    ->Arg(Zindel::Serialization::kMaxStoredCount)
    ->Unit(benchmark::kMillisecond);

} // namespace
