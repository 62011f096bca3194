// Benchmarks of the framework's string: growing a text one character at a time.
#include "core/string/CCharString.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using Zindel::Core::CCharString;

// Each timed pass appends one million characters, so the items-processed figure is iterations
// times 1,000,000.
constexpr int kCharacters = 1000000;

void AppendOneCharacterAtATime(benchmark::State& state)
{
    for (auto _ : state)
    {
        // A fresh string each pass, so every pass pays for the whole growth from empty.
        CCharString text;
        for (int i = 0; i < kCharacters; ++i)
        {
            // Cycles through 'a' to 'z': i = 27 gives 'a' + 1, which is 'b'.
            const char c = static_cast<char>('a' + i % 26);
            text.Append(&c, 1, false);
        }
        // Keeps the finished text observable so the appending loop cannot be optimised away.
        benchmark::DoNotOptimize(text.GetCString());
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(AppendOneCharacterAtATime)->Unit(benchmark::kMillisecond);

void AppendOneCharacterTextAtATime(benchmark::State& state)
{
    for (auto _ : state)
    {
        CCharString text;
        for (int i = 0; i < kCharacters; ++i)
        {
            // The same growth through the overload that takes text without a length.
            text.Append("x", false);
        }
        benchmark::DoNotOptimize(text.GetCString());
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(AppendOneCharacterTextAtATime)->Unit(benchmark::kMillisecond);

// The standard library's string, as a yardstick.
void StdStringPushBack(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string text;
        for (int i = 0; i < kCharacters; ++i)
        {
            // The same character pattern as the first benchmark, so the figures compare directly.
            text.push_back(static_cast<char>('a' + i % 26));
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(StdStringPushBack)->Unit(benchmark::kMillisecond);

} // namespace
