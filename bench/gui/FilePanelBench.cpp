// Timings of the file panel opening on a large folder: listing it, laying out the panel and drawing it.
#include "gui/osx/CFileDialog.h"
#include "support/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace
{

// One run of an open dialog on a folder of that many files, a tenth of them of another type, cancelled as
// soon as it is shown: a person waits this long before the list appears.
void BM_OpenPanelOnALargeFolder(benchmark::State& state)
{
    CTempFolder folder;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
    {
        const std::string name = "Preset " + std::to_string(i) + (i % 10 == 0 ? ".txt" : ".preset");
        close(open(folder.Join(name).c_str(), O_CREAT | O_WRONLY, 0644));
    }
    const std::string start = folder.Join("Preset 1.preset");
    for (auto _ : state)
    {
        Zindel::GUI::Dialogs::CFileOpenDialog dialog;
        dialog.AddFilter("Presets Files (*.preset)", "preset");
        dialog.SetInitialPath(start.c_str());
        char* path = nullptr;
        benchmark::DoNotOptimize(dialog.Show(nullptr, &path));
        delete[] path;
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OpenPanelOnALargeFolder)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
