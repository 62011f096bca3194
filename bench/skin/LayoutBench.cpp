// The cost of enabling the layout of a skin's built tree of layout elements: one pass over 500 cells.
#include "core/attributes/CNamedAttributes.h"
#include "core/log/CMemMessageLog.h"
#include "gui/CResourcesManager.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "skin/document/CSkinParser.h"
#include "skin/ui/CGUISkinData.h"
#include "skin/ui/CSkinUIElementsHandler.h"
#include "skin/ui/LayoutElements.h"
#include "skin/ui/SkinBuildSteps.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using namespace Zindel;
using Containers::CNamedAttributes;
using SkinEngine::CLayoutElements;

// The root of the tree, counting how often it is placed: each placement is one layout pass.
class CCountingRoot : public Layout::CGroupLayoutCell
{
public:
    // Builds a vertical group cell; the benchmark then gives it a fixed 600 x 400 size and
    // rebuilds its children in every iteration.
    CCountingRoot() : CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kLayoutVertical) {}
    // Counts the placement before delegating, so that the base class still positions the children
    // and each counted call is a real pass.
    void PlaceAt(const Core::C2DPoint& position) override
    {
        ++passes;
        CGroupLayoutCell::PlaceAt(position);
    }

    // Reset to 0 before each timed enable, so that it counts only the passes that one
    // EnableLayout(true) causes.
    int passes = 0;
};

// 25 row groups each holding 19 column groups gives 25 + 25 * 19 = 500 cells, the figure the
// budget below is stated for.
constexpr int kRows = 25;
constexpr int kColumnsPerRow = 19;

// Budget: under 2 ms for one pass over 500 cells (25 rows of 19 columns, the rows included).
void BM_EnableLayoutOfABuiltTree(benchmark::State& state)
{
    CoreUtilities::CMemMessageLog log;
    SkinEngine::CSkinParser parser(&log);
    SkinEngine::CGUISkinData data(nullptr, nullptr, &log);
    SkinEngine::CSkinUIElementsHandler handler(&log, parser, data, GUI::CResourcesManager::GetInstance(),
                                               nullptr);
    CNamedAttributes row;
    row.SetValue("spacing", "2");
    row.SetValue("margin", "1");
    CNamedAttributes column;
    column.SetValue("width", "12");
    column.SetValue("height", "8");
    column.SetValue("v_align", "top");
    CNamedAttributes flexible;
    flexible.SetValue("flex", "1");
    flexible.SetValue("height", "50%");
    CCountingRoot root;
    root.SetFitWidth(false);
    root.SetFixedSize(Core::C2DSize(600, 400));
    int cells = 0;
    for (auto _ : state)
    {
        // The tree is rebuilt untimed, so EnableLayout(true) is the only timed step.
        state.PauseTiming();
        root.Clear();
        // Layout stays off while the cells are added, so that building the tree runs no pass and
        // the timed enable does all the work.
        root.EnableLayout(false);
        root.passes = 0;
        cells = 0;
        // Rows opened by OnGroup go under the root until the matching PopLayoutCell.
        handler.PushLayoutCell(&root);
        for (int r = 0; r < kRows; ++r)
        {
            // Opens a horizontal row, paired with the EndLayout after its 19 columns.
            CLayoutElements(handler).OnGroup(row, Layout::kLayoutHorizontal);
            ++cells;
            for (int c = 0; c < kColumnsPerRow; ++c)
            {
                // Columns 0, 4, 8, 12 and 16 use the flexible attributes (5 of each row's 19), and
                // the others use the fixed 12 x 8 size.
                CLayoutElements(handler).OnGroup(c % 4 == 0 ? flexible : column, Layout::kLayoutVertical);
                EndLayout(handler);
                ++cells;
            }
            EndLayout(handler);
        }
        handler.PopLayoutCell();
        state.ResumeTiming();
        root.EnableLayout(true);
        // The check is left out of the timing. More or fewer than exactly one pass ends the run.
        state.PauseTiming();
        if (root.passes != 1)
        {
            state.SkipWithError(
                ("enabling the layout ran " + std::to_string(root.passes) + " passes").c_str());
            break;
        }
        state.ResumeTiming();
    }
    // These counters hold the last iteration's values, which are 500 cells and 1 pass when the run
    // succeeds.
    state.counters["cells"] = cells;
    state.counters["passes"] = root.passes;
}
BENCHMARK(BM_EnableLayoutOfABuiltTree)->Unit(benchmark::kMicrosecond);

} // namespace
