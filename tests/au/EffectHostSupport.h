// What the tests of the effect share: the built components, an instance host with the checks that a test
// leaves no instance, CoreFoundation object, listener or thread behind, and small helpers.
#pragma once

#include "fake_component/ProbeEffect.h"
#include "host/CAudioUnitInstance.h"
#include "host/CComponentLibrary.h"
#include "platform/CoreFoundation/CoreFoundation.h"
#include "support/LiveObjects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace EffectTests
{

using Zindel::Host::CAudioUnitInstance;
using Zindel::Host::CComponentLibrary;
using Zindel::Host::CParameterInfo;

inline const std::string kStereoPath = ZINDEL_HALVEX_STEREO_PATH;
inline const std::string kMonoPath = ZINDEL_HALVEX_MONO_PATH;
inline const std::string kProbePath = ZINDEL_PROBE_EFFECT_PATH;

// The threads of this process now.
inline size_t CountThreads()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    {
        ++count;
    }
    return count;
}

// A joined thread may still be listed for a moment: waits, with a time-out, for the count.
inline size_t WaitForThreadCount(size_t expected)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    size_t count = CountThreads();
    while (count != expected && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = CountThreads();
    }
    return count;
}

// Copies a built component into a folder: its file "<title>.so", the libraries beside it that it loads
// ("<title>.<part>.so") unless the filter leaves one out, and its data folder. Answers the copy's path.
inline std::string CopyComponent(const std::string& component, const std::filesystem::path& folder,
                                 const std::function<bool(const std::string& file)>& keep = nullptr)
{
    namespace fs = std::filesystem;
    const fs::path source(component);
    const std::string title = source.stem().string();
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(source.parent_path()))
    {
        const std::string name = entry.path().filename().string();
        const bool library = name.rfind(title + ".", 0) == 0 && entry.path().extension() == ".so";
        if (entry.is_regular_file() && library && name != source.filename().string() && (!keep || keep(name)))
        {
            fs::copy_file(entry.path(), folder / name, fs::copy_options::overwrite_existing);
        }
    }
    const fs::path data = source.parent_path() / (title + " data");
    if (fs::exists(data))
    {
        fs::copy(data, folder / (title + " data"),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    const fs::path copy = folder / source.filename();
    fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
    return copy.string();
}

// Sets an environment variable for the life of a scope.
class CScopedVariable
{
public:
    CScopedVariable(const char* name, const std::string& value) : m_name(name)
    {
        setenv(name, value.c_str(), 1);
    }
    CScopedVariable(const CScopedVariable&) = delete;
    CScopedVariable& operator=(const CScopedVariable&) = delete;
    ~CScopedVariable() { unsetenv(m_name); }

private:
    const char* m_name;
};

// One component loaded and one instance open; TearDown closes it and checks that the process is back
// where it was: no instance, CoreFoundation object, event listener or thread left.
class EffectHost : public testing::Test
{
protected:
    explicit EffectHost(std::string path = kStereoPath) : m_path(std::move(path)) {}

    void SetUp() override
    {
        std::string error;
        m_library = CComponentLibrary::Load(m_path, error);
        ASSERT_TRUE(m_library) << error;
        // The frameworks' process-wide objects, which the first editor object makes, are no leak.
        m_objectsBefore = ZindelTesting::LiveObjectsBaseline();
        m_instancesBefore = ZindelComponentLiveInstanceCount();
        m_listenersBefore = ZindelAUEventListenerCount();
        m_threadsBefore = CountThreads();
        m_unit = std::make_unique<CAudioUnitInstance>(m_library);
        ASSERT_EQ(m_unit->Open(), noErr);
    }

    void TearDown() override
    {
        m_unit.reset();
        EXPECT_EQ(ZindelComponentLiveInstanceCount(), m_instancesBefore) << "instances left open";
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_objectsBefore) << "CoreFoundation objects leaked";
        EXPECT_EQ(ZindelAUEventListenerCount(), m_listenersBefore) << "listeners left registered";
        EXPECT_EQ(WaitForThreadCount(m_threadsBefore), m_threadsBefore) << "threads left running";
        m_library.reset();
    }

    std::shared_ptr<CComponentLibrary> m_library;
    std::unique_ptr<CAudioUnitInstance> m_unit;
    std::string m_path;
    long m_objectsBefore = 0;
    long m_instancesBefore = 0;
    long m_listenersBefore = 0;
    size_t m_threadsBefore = 0;
};

// Renders an open instance as a host does: formats, an input pulled from a signal, slices into buffers of
// its own with guard values after their ends.
class CSliceRenderer
{
public:
    static constexpr UInt32 kGuardFrames = 16;
    static constexpr float kGuard = 12345.0f;

    // The input sample of a channel at a frame from the start.
    using TSignal = std::function<float(UInt32 channel, double frame)>;
    // Changes the pulled buffers before the unit sees them (a host that hands bad buffers).
    using TInputShaper = std::function<void(AudioBufferList& buffers)>;

    // A quiet sine, another on each channel.
    static float Sine(UInt32 channel, double frame)
    {
        return 0.25f * static_cast<float>(std::sin(frame * 0.05 + channel));
    }

    explicit CSliceRenderer(CAudioUnitInstance& unit) : m_unit(unit) {}

    // The formats, the input provider and Initialize.
    OSStatus Start(Float64 rate = 48000.0, UInt32 channels = 2, UInt32 maxFrames = 4096)
    {
        m_channels = channels;
        m_output.assign(channels, std::vector<float>(maxFrames + kGuardFrames, kGuard));
        m_pointers.clear();
        for (auto& channel : m_output)
        {
            m_pointers.push_back(channel.data());
        }
        OSStatus status = m_unit.SetStreamFormat(kAudioUnitScope_Input, 0, rate, channels);
        if (status == noErr)
        {
            status = m_unit.SetStreamFormat(kAudioUnitScope_Output, 0, rate, channels);
        }
        if (status == noErr)
        {
            status = m_unit.SetInputProvider(
                [this](const AudioTimeStamp& time, UInt32 frames, AudioBufferList& buffers)
                {
                    for (UInt32 b = 0; b < buffers.numberBuffers; ++b)
                    {
                        auto* samples = static_cast<float*>(buffers.buffers[b].data);
                        for (UInt32 i = 0; i < frames; ++i)
                        {
                            samples[i] = signal(b, time.sampleTime + i);
                        }
                    }
                    if (shapeInput)
                    {
                        shapeInput(buffers);
                    }
                    return noErr;
                });
        }
        return status == noErr ? m_unit.Initialize() : status;
    }

    // One slice into the output buffers (a failure when it wrote past their ends). Allocates nothing
    // itself, so what a render allocates is the unit's.
    OSStatus Render(UInt32 frames)
    {
        const OSStatus status = m_unit.Render(m_pointers.data(), m_channels, frames);
        if (status == noErr)
        {
            m_sliceStart = m_nextFrame;
            m_nextFrame += frames;
        }
        for (const auto& channel : m_output)
        {
            for (size_t i = channel.size() - kGuardFrames; i < channel.size(); ++i)
            {
                if (channel[i] != kGuard)
                {
                    ADD_FAILURE() << "the render wrote past the slice, at frame " << i;
                }
            }
        }
        return status;
    }

    const std::vector<float>& Output(UInt32 channel) const { return m_output[channel]; }
    // The input's frame at which the last slice began.
    double SliceStart() const { return m_sliceStart; }

    TSignal signal = &Sine;
    TInputShaper shapeInput;

private:
    CAudioUnitInstance& m_unit;
    UInt32 m_channels = 0;
    std::vector<std::vector<float>> m_output;
    std::vector<float*> m_pointers;
    double m_sliceStart = 0;
    double m_nextFrame = 0;
};

// One instance of each component, open, in one process.
class BothComponents : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_stereoLibrary = CComponentLibrary::Load(kStereoPath, error);
        ASSERT_TRUE(m_stereoLibrary) << error;
        m_monoLibrary = CComponentLibrary::Load(kMonoPath, error);
        ASSERT_TRUE(m_monoLibrary) << error;
        m_objectsBefore = ZindelTesting::LiveObjectsBaseline();
        m_instancesBefore = ZindelComponentLiveInstanceCount();
        m_threadsBefore = CountThreads();
        OpenInstances();
    }

    // A new instance of each component; a test that closed them opens them again with it.
    void OpenInstances()
    {
        m_stereo = std::make_unique<CAudioUnitInstance>(m_stereoLibrary);
        ASSERT_EQ(m_stereo->Open(), noErr);
        m_mono = std::make_unique<CAudioUnitInstance>(m_monoLibrary);
        ASSERT_EQ(m_mono->Open(), noErr);
    }

    void TearDown() override
    {
        m_stereo.reset();
        m_mono.reset();
        EXPECT_EQ(ZindelComponentLiveInstanceCount(), m_instancesBefore) << "instances left open";
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_objectsBefore) << "CoreFoundation objects leaked";
        EXPECT_EQ(WaitForThreadCount(m_threadsBefore), m_threadsBefore) << "threads left running";
    }

    std::shared_ptr<CComponentLibrary> m_stereoLibrary;
    std::shared_ptr<CComponentLibrary> m_monoLibrary;
    std::unique_ptr<CAudioUnitInstance> m_stereo;
    std::unique_ptr<CAudioUnitInstance> m_mono;
    long m_objectsBefore = 0;
    long m_instancesBefore = 0;
    size_t m_threadsBefore = 0;
};

class ProbeHost : public EffectHost
{
protected:
    ProbeHost() : EffectHost(kProbePath) {}

    OSStatus Command(UInt32 operation, AudioUnitParameterID parameter, Float32 value = 0.0f)
    {
        const ProbeEffect::CAdapterCommand command{operation, parameter, value};
        return m_unit->SetPropertyValue(ProbeEffect::kAdapterCommandProperty, kAudioUnitScope_Global, 0,
                                        command);
    }

    ProbeEffect::CAdapterState State(AudioUnitParameterID parameter) const
    {
        ProbeEffect::CAdapterState state{};
        EXPECT_EQ(m_unit->GetPropertyValue(ProbeEffect::kAdapterStateProperty, kAudioUnitScope_Global,
                                           parameter, state),
                  noErr);
        return state;
    }

    ProbeEffect::CFilterLog Log() const
    {
        auto log = std::make_unique<ProbeEffect::CFilterLog>();
        EXPECT_EQ(m_unit->GetPropertyValue(ProbeEffect::kFilterLogProperty, kAudioUnitScope_Global, 0, *log),
                  noErr);
        return *log;
    }

    void ClearLog() { ASSERT_EQ(Command(ProbeEffect::kClearFilterLog, 0), noErr); }

    // A read-only global property of the probe.
    template <class T>
    T ReadProperty(AudioUnitPropertyID property) const
    {
        T value{};
        EXPECT_EQ(m_unit->GetPropertyValue(property, kAudioUnitScope_Global, 0, value), noErr);
        return value;
    }

    ProbeEffect::CLastMessage LastMessage() const
    {
        return ReadProperty<ProbeEffect::CLastMessage>(ProbeEffect::kLastMessageProperty);
    }

    // The output curve as its factory hands it out.
    ProbeEffect::CCurveState Curve() const
    {
        return ReadProperty<ProbeEffect::CCurveState>(ProbeEffect::kCurveStateProperty);
    }

    void SetOutputValue(UInt32 output, Float32 value)
    {
        ASSERT_EQ(Command(ProbeEffect::kSetOutputValue, output, value), noErr);
    }

    OSStatus SetMIDISetting(const ProbeEffect::CMIDISetting& setting)
    {
        return m_unit->SetPropertyValue(ProbeEffect::kMIDISettingProperty, kAudioUnitScope_Global, 0,
                                        setting);
    }

    AudioUnitParameterValue Stored(AudioUnitParameterID parameter) const
    {
        AudioUnitParameterValue value = -12345.0f;
        EXPECT_EQ(m_unit->GetParameter(parameter, value), noErr);
        return value;
    }
};

} // namespace EffectTests
