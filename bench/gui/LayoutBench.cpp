// Timings of the layout cells: relaying out a large table after one cell changed its size.
#include "gui/layout/CTableLayoutCell.h"
#include "support/FakeLayoutCell.h"

#include <benchmark/benchmark.h>

namespace
{

using Zindel::Core::C2DSize;
using Zindel::Layout::CLayoutOptions;
using Zindel::Layout::CTableLayoutCell;
using ZindelTesting::CFakeLayoutCell;

// 1,000 cells, 100 rows of 10, laid out once; then one cell in the middle grows and shrinks again, each
// change relaying the whole table out (its size changes, so it measures and places every cell).
void BM_TableRelayoutAfterOneCellResized(benchmark::State& state)
{
    constexpr int kRows = 100;
    constexpr int kColumns = 10;
    CTableLayoutCell table(0, 0, 4, 4, 2, 2);
    CFakeLayoutCell* changing = nullptr;
    CFakeLayoutCell* first = nullptr;
    for (int row = 0; row < kRows; ++row)
    {
        table.AddRow({});
        for (int column = 0; column < kColumns; ++column)
        {
            auto* cell = new CFakeLayoutCell(C2DSize(20 + column, 10 + row % 7));
            table.AddChild(cell, CLayoutOptions(), 1);
            first = first != nullptr ? first : cell;
            if (row == kRows / 2 && column == kColumns / 2)
            {
                changing = cell;
            }
        }
    }
    table.EnableLayout(true);
    const int placements = first->placements;
    bool grown = false;
    for (auto _ : state)
    {
        grown = !grown;
        changing->Want(grown ? C2DSize(80, 40) : C2DSize(25, 10));
    }
    benchmark::DoNotOptimize(table.GetSize());
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    // 1 when every change placed the whole table again.
    state.counters["first cell placements per change"] =
        static_cast<double>(first->placements - placements) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TableRelayoutAfterOneCellResized)->Unit(benchmark::kMicrosecond);

} // namespace
