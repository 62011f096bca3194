// Time of reading stored counts from a 20 KB document of 5,000 empty elements: a count far above the
// elements (refused at once), and a count as large as the elements (each missing item looked up).
#include "core/attributes/CNamedAttributes.h"
#include "core/attributes/CNamedAttributesSerializer.h"
#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CXmlDataObject.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using namespace Zindel::Serialization;

constexpr int kElements = 5000;

// The root holds the count element first, then the empty elements; Document("count", 3) begins
// "<Root><count>3</count>". Each "<a></a>" adds 7 bytes, so the body is 35,000 bytes plus the
// count element and the root tags.
std::string Document(const char* countName, int count)
{
    std::string text =
        std::string("<Root><") + countName + ">" + std::to_string(count) + "</" + countName + ">";
    for (int i = 0; i < kElements; ++i)
    {
        text += "<a></a>";
    }
    return text + "</Root>";
}

template <class TRead>
void ReadCount(benchmark::State& state, const char* countName, TRead read)
{
    // The document is built and parsed once, outside the timed loop, so only the reading is timed;
    // state.range(0) is the stored count.
    const std::string text = Document(countName, static_cast<int>(state.range(0)));
    CXmlDataObject xml("Root", CXmlDataObject::kElementNames);
    xml.LoadFromText(text.c_str(), static_cast<int>(text.size()));
    state.counters["text_bytes"] = static_cast<double>(text.size());
    for (auto _ : state)
    {
        // Each call builds its own empty target and reads the whole document into it.
        benchmark::DoNotOptimize(read(xml));
    }
}

void ReadMemoryDataObjectOfStoredCount(benchmark::State& state)
{
    ReadCount(state, "ItemsCount",
              [](const CXmlDataObject& xml)
              {
                  CMemDataObject memory;
                  return memory.DeSerialize(xml);
              });
}
// 1 << 20 is 1,048,576, far above the 5,000 elements; kElements matches them exactly.
BENCHMARK(ReadMemoryDataObjectOfStoredCount)->Arg(1 << 20)->Arg(kElements)->Unit(benchmark::kMillisecond);

void ReadNamedAttributesOfStoredCount(benchmark::State& state)
{
    // The same document, but with its count under the element name "count".
    ReadCount(state, "count",
              [](const CXmlDataObject& xml)
              {
                  Zindel::Containers::CNamedAttributes attributes;
                  return CNamedAttributesDeSerializer(attributes).DeSerialize(xml);
              });
}
BENCHMARK(ReadNamedAttributesOfStoredCount)->Arg(1 << 20)->Arg(kElements)->Unit(benchmark::kMillisecond);

} // namespace
