// Time of the components' 512-frame render slices through our host (static, ramping, silent and fading),
// and of "halvex-host render" over 60 s of 48 kHz audio (stereo, and mono) as a multiple of real time.
#include "host/CAudioUnitInstance.h"
#include "host/CComponentLibrary.h"
#include "host/command/CRenderCommand.h"
#include "host/command/CSignalCommand.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Zindel::Host::CAudioUnitInstance;
using Zindel::Host::CComponentLibrary;

constexpr UInt32 kSlice = 512;
// The largest slice a benchmark renders: the unit's default maximum.
constexpr UInt32 kMaxSlice = 4096;
constexpr Float64 kRate = 48000.0;
constexpr AudioUnitParameterID kBypass = 0;
constexpr AudioUnitParameterID kFrequency = 2;
constexpr AudioUnitParameterID kMid = 5;
constexpr double kRenderSeconds = 60.0;

// A folder of our own for the whole run, which is HOME too, so the component's settings folders never
// land in the real one.
class CBenchFolder
{
public:
    CBenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "halvex-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
        {
            m_path = pattern;
            setenv("HOME", m_path.c_str(), 1);
        }
    }
    CBenchFolder(const CBenchFolder&) = delete;
    CBenchFolder& operator=(const CBenchFolder&) = delete;
    ~CBenchFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
        {
            std::filesystem::remove_all(m_path, ignored);
        }
    }

    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
};

const CBenchFolder g_folder;

// A component and the channels it renders.
struct CComponent
{
    const char* path;
    UInt32 channels;
};

const CComponent kStereo{ZINDEL_HALVEX_STEREO_PATH, 2};
const CComponent kMono{ZINDEL_HALVEX_MONO_PATH, 1};

// One instance at 48 kHz, initialised, pulling a sine (or silence) as its input on every channel.
class CBenchUnit
{
public:
    CBenchUnit(const CComponent& component, bool silent) : m_channels(component.channels)
    {
        std::string error;
        m_library = CComponentLibrary::Load(component.path, error);
        if (!m_library)
        {
            m_error = error;
            return;
        }
        m_unit = std::make_unique<CAudioUnitInstance>(m_library);
        for (UInt32 i = 0; i < kMaxSlice; ++i)
        {
            m_input[i] = silent ? 0.0f : 0.25f * static_cast<float>(std::sin(i * 2 * M_PI / 64));
        }
        m_output.assign(m_channels, std::vector<float>(kMaxSlice));
        for (auto& channel : m_output)
        {
            m_pointers.push_back(channel.data());
        }
        OSStatus status = m_unit->Open();
        if (status == noErr)
        {
            status = m_unit->SetStreamFormat(kAudioUnitScope_Input, 0, kRate, m_channels);
        }
        if (status == noErr)
        {
            status = m_unit->SetStreamFormat(kAudioUnitScope_Output, 0, kRate, m_channels);
        }
        if (status == noErr)
        {
            status = m_unit->SetParameter(kMid, 6.0f);
        }
        if (status == noErr)
        {
            status = m_unit->SetInputProvider(
                [this](const AudioTimeStamp&, UInt32 frames, AudioBufferList& buffers)
                {
                    for (UInt32 b = 0; b < buffers.numberBuffers; ++b)
                    {
                        std::copy(m_input, m_input + frames, static_cast<float*>(buffers.buffers[b].data));
                    }
                    return noErr;
                });
        }
        if (status == noErr)
        {
            status = m_unit->Initialize();
        }
        if (status != noErr)
        {
            m_error = "the component cannot be prepared: status " + std::to_string(status);
        }
    }

    const std::string& GetError() const { return m_error; }
    CAudioUnitInstance& Unit() { return *m_unit; }
    OSStatus Render(UInt32 frames) { return m_unit->Render(m_pointers.data(), m_channels, frames); }

private:
    UInt32 m_channels;
    std::shared_ptr<CComponentLibrary> m_library;
    std::unique_ptr<CAudioUnitInstance> m_unit;
    float m_input[kMaxSlice] = {};
    std::vector<std::vector<float>> m_output;
    std::vector<float*> m_pointers;
    std::string m_error;
};

// What a host changes before each slice, by slice number.
using TPrepare = std::function<void(CAudioUnitInstance&, int64_t slice)>;

void RenderSlice(benchmark::State& state, bool silent, const TPrepare& prepare, UInt32 frames = kSlice,
                 const CComponent& component = kStereo)
{
    CBenchUnit unit(component, silent);
    if (!unit.GetError().empty())
    {
        state.SkipWithError(unit.GetError().c_str());
        return;
    }
    int64_t slice = 0;
    prepare(unit.Unit(), slice);
    unit.Render(frames);
    for (auto _ : state)
    {
        prepare(unit.Unit(), ++slice);
        if (unit.Render(frames) != noErr)
        {
            state.SkipWithError("a slice failed to render");
            return;
        }
    }
    state.counters["per_frame"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

// Small slices show the per-slice work (parameter reads and checks) against the per-sample work.
void RenderStaticSlice(benchmark::State& state)
{
    RenderSlice(
        state, false, [](CAudioUnitInstance&, int64_t) {}, static_cast<UInt32>(state.range(0)));
}

// The host ramps "Frequency" up and down between 200 Hz and 8 kHz, one second each way.
void RenderRampingSlice(benchmark::State& state)
{
    RenderSlice(state, false,
                [](CAudioUnitInstance& unit, int64_t slice)
                {
                    constexpr int64_t kSlicesPerRamp = 94;
                    const int64_t into = slice % kSlicesPerRamp;
                    const bool up = (slice / kSlicesPerRamp) % 2 == 0;
                    unit.ScheduleParameterRamp(kFrequency, up ? 200.0f : 8000.0f, up ? 8000.0f : 200.0f,
                                               -static_cast<SInt32>(into * kSlice), kSlicesPerRamp * kSlice);
                });
}

void RenderSilentSlice(benchmark::State& state)
{
    RenderSlice(state, true, [](CAudioUnitInstance&, int64_t) {});
}

// Bypass switched on every slice: the 10 ms fade (480 frames) never ends.
void RenderFadingSlice(benchmark::State& state)
{
    RenderSlice(state, false,
                [](CAudioUnitInstance& unit, int64_t slice)
                { unit.ScheduleParameterChange(kBypass, slice % 2 == 0 ? 1.0f : 0.0f); });
}

// The mono component's slice: one bare equaliser, none of the stereo wrapper's splitting and merging.
void RenderMonoStaticSlice(benchmark::State& state)
{
    RenderSlice(
        state, false, [](CAudioUnitInstance&, int64_t) {}, kSlice, kMono);
}

BENCHMARK(RenderStaticSlice)->Arg(16)->Arg(64)->Arg(kSlice);
BENCHMARK(RenderMonoStaticSlice);
BENCHMARK(RenderRampingSlice);
BENCHMARK(RenderSilentSlice);
BENCHMARK(RenderFadingSlice);

// The whole command in this process: reading, rendering in 512-frame slices, writing and renaming.
void RenderCommand(benchmark::State& state, const CComponent& component)
{
    const std::string channels = std::to_string(component.channels);
    const std::string input = g_folder.GetPath() + "/signal-" + channels + ".wav";
    const std::string output = g_folder.GetPath() + "/rendered-" + channels + ".wav";
    if (!std::filesystem::exists(input) &&
        Zindel::Host::CSignalCommand::Run({input, std::to_string(kRenderSeconds), "--channels", channels}) !=
            0)
    {
        state.SkipWithError("the test signal cannot be made");
        return;
    }
    double seconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (Zindel::Host::CRenderCommand::Run(
                {component.path, input, output, "--quiet", "--set", "Mid=6", "--set", "Frequency=1200"}) != 0)
        {
            state.SkipWithError("the render failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Seconds of audio per second of rendering.
    state.counters["x_real_time"] = kRenderSeconds * static_cast<double>(state.iterations()) / seconds;
}

void RenderCommandSixtySeconds(benchmark::State& state)
{
    RenderCommand(state, kStereo);
}

void RenderMonoCommandSixtySeconds(benchmark::State& state)
{
    RenderCommand(state, kMono);
}

BENCHMARK(RenderCommandSixtySeconds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(RenderMonoCommandSixtySeconds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
