// The stereo component's editor open on its default skin (knobs, buttons, response curves, grid and
// scales): one redraw of the whole skin into the window's 32-bit backing store, as after the window was
// uncovered; and the same with a second, larger panel of curves added below.
#include "StereoEditorFixture.h"
#include "core/serialization/CXmlDataObject.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

using StereoEditorBench::CStereoEditor;
using StereoEditorBench::RunQueuedWork;

constexpr int kHeightWithCurves = static_cast<int>(StereoEditorBench::CStereoEditor::kHeight) + 200;

// The response curves in decibels: the whole chain's, then the low, mid and high sections'.
constexpr const char* kCurvesPanel = R"(
    <ROW h_margin="24" spacing="4" h_align="left" v_align="top">
      <CURVE_YSCALE curve_id="dsp.output_curve1" width="40" height="160" v_margin="6" y_positions_count="9"/>
      <COLUMN h_align="left" v_align="top">
        <LAYER_STACK>
          <CURVE_GRID curve_id="dsp.output_curve1" width="440" height="160" color="#404040" x_scale="log"
                      x_positions_count="11" y_positions_count="9"/>
          <CURVE_GRAPH curve_id="dsp.output_curve2" width="440" height="160" color="#4080FF" x_scale="log"/>
          <CURVE_GRAPH curve_id="dsp.output_curve3" width="440" height="160" color="#40FF80" x_scale="log"/>
          <CURVE_GRAPH curve_id="dsp.output_curve4" width="440" height="160" color="#FF8040" x_scale="log"/>
          <CURVE_GRAPH curve_id="dsp.output_curve1" width="440" height="160" x_scale="log"/>
        </LAYER_STACK>
        <CURVE_XSCALE curve_id="dsp.output_curve1" width="440" height="16" x_scale="log" x_positions_count="11"/>
      </COLUMN>
    </ROW>
    <CELL width="1" height="8"/>
  )";

// Writes into `folder` the component's factory skin 200 pixels higher with the curves panel added at the end
// of its outermost column, beside copies of the factory skin's images; the new skin's path, or an empty
// text when the factory skin is not as expected.
std::string WriteTheSkinWithCurves(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::stringstream skin;
    for (const fs::directory_entry& entry : fs::directory_iterator(CStereoEditor::GetSkinFolder()))
    {
        if (entry.path().extension() == ".png")
        {
            fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename());
        }
        else if (entry.path().filename() == "default.xml")
        {
            skin << std::ifstream(entry.path()).rdbuf();
        }
    }
    std::string text = skin.str();
    const size_t end = text.rfind("</COLUMN>");
    const size_t skinTag = text.find("<SKIN ");
    if (end == std::string::npos || skinTag == std::string::npos)
    {
        return "";
    }
    text.insert(end, kCurvesPanel);
    // The panel's image stretched over the taller window.
    text.insert(skinTag + 6, "width=\"" + std::to_string(static_cast<int>(CStereoEditor::kWidth)) +
                                 "\" height=\"" + std::to_string(kHeightWithCurves) + "\" stretch=\"true\" ");
    const std::string path = (fs::path(folder) / "curves.xml").string();
    std::ofstream(path) << text;
    return path;
}

// Skips when the editor's skin is not `height` pixels high, unless that is 0.
void RedrawTheWholeEditor(benchmark::State& state, const CStereoEditor& editor, int height)
{
    if (!editor.GetError().empty())
    {
        state.SkipWithError(editor.GetError().c_str());
        return;
    }
    if (!editor.OpenEditor())
    {
        state.SkipWithError("the skin did not load");
        return;
    }
    // The first frame and whatever the opening left to draw are not part of a redraw. The loop runs long
    // enough for the effect's idle push and the curves' next tick, so that the curves are drawn.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.2, false);
    RunQueuedWork();
    ZindelAppKitDisplayWindows();
    const id content = editor.GetContentView();
    const SEL setNeedsDisplay = sel_registerName("setNeedsDisplay:");
    const NSUInteger drawsBefore = ZindelAppKitTotalDrawRectCount();
    for (auto _ : state)
    {
        ZindelSend<void>(content, setNeedsDisplay, YES);
        ZindelAppKitDisplayWindows();
    }
    // Every pass must have repainted the editor's whole area. The skin's widgets are light widgets that
    // draw inside the view of the skin window, the front-most view covering the editor.
    ZindelAppKitDisplayPass pass{};
    const Zindel::Core::C2DSize size = editor.GetGUI().GetSize();
    if (!ZindelAppKitGetLastDisplayPass(editor.GetWindow(), &pass) ||
        pass.damageArea < static_cast<CGFloat>(size.width) * size.height ||
        ZindelAppKitTotalDrawRectCount() - drawsBefore < static_cast<NSUInteger>(state.iterations()))
    {
        state.SkipWithError("a pass did not redraw the whole skin");
    }
    if (height != 0 && size.height != height)
    {
        state.SkipWithError("the editor is not as high as its skin");
    }
    editor.GetGUI().Close();
    RunQueuedWork();
}

void BM_RedrawTheWholeDefaultSkin(benchmark::State& state)
{
    const CStereoEditor editor;
    RedrawTheWholeEditor(state, editor, 0);
}
BENCHMARK(BM_RedrawTheWholeDefaultSkin)->Unit(benchmark::kMillisecond);

void BM_RedrawTheWholeDefaultSkinWithResponseCurves(benchmark::State& state)
{
    const CStereoEditor editor;
    if (editor.GetError().empty())
    {
        // The editor's own skin, as a host's saved state can choose it.
        const std::string skin = WriteTheSkinWithCurves(editor.GetHome().GetPath());
        Zindel::Serialization::CXmlDataObject choice("GUI",
                                                     Zindel::Serialization::CXmlDataObject::kElementNames);
        choice.WriteBool("useDefault", false);
        choice.WriteString("skinFile", skin.c_str());
        if (skin.empty() || !editor.GetGUI().DeSerialize(choice))
        {
            state.SkipWithError("the skin with curves was not taken");
            return;
        }
    }
    RedrawTheWholeEditor(state, editor, kHeightWithCurves);
}
BENCHMARK(BM_RedrawTheWholeDefaultSkinWithResponseCurves)->Unit(benchmark::kMillisecond);

} // namespace
