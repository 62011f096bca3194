// Stand-ins for the plug-in internals' neighbours: host parameters, a GUI object, a filter, static settings.
#pragma once

#include "CTestHome.h"

#include "core/capture/CCapture.h"
#include "core/events/CEventProvider.h"
#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "dsp/CBaseCoreDSPFilter.h"
#include "dsp/CLegacyPresets.h"
#include "dsp/COutputDataSync.h"
#include "dsp/CParamsValues.h"
#include "dsp/CProcessInfo.h"
#include "plugin/gui/IPluginGUI.h"
#include "plugin/internals/CAudioPluginInternalsBase.h"
#include "plugin/paths/CAudioPluginFilePathsBase.h"
#include "plugin/settings/CAudioPluginDefaultSettings.h"
#include "plugin/settings/IStaticSettings.h"

#include <tinyxml.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace PluginTests
{

using Zindel::DataModel::Objects::IConstParamInfo;

// A host parameter as the host adapter's parameter adapter behaves: a value above the maximum (or NaN)
// becomes the maximum, one below the minimum the minimum; every set notifies.
class CFakeHostParam : public Zindel::DataModel::TICaptureObject<float, IConstParamInfo>
{
public:
    explicit CFakeHostParam(const IConstParamInfo& info) : m_info(info), m_value(info.GetDefault()) {}

    Zindel::Core::IEventProvider& GetValueChangedEvent() override { return m_valueChanged; }
    float GetValue() const override { return m_value; }
    const IConstParamInfo& GetInfo() const override { return m_info; }
    const IConstParamInfo& GetConstInfo() const override { return m_info; }
    Zindel::Core::IEventProvider& GetBeginCaptureEvent() override { return m_capture.GetBeginCaptureEvent(); }
    Zindel::Core::IEventProvider& GetEndCaptureEvent() override { return m_capture.GetEndCaptureEvent(); }
    bool IsCaptured() const override { return m_capture.IsCaptured(); }
    void SetValue(float value) override
    {
        ++setCalls;
        if (!(value <= m_info.GetMax()))
        {
            value = m_info.GetMax();
        }
        if (!(m_info.GetMin() <= value))
        {
            value = m_info.GetMin();
        }
        m_value = value;
        m_valueChanged.Notify();
    }
    void BeginCapture() override { m_capture.BeginCapture(); }
    void EndCapture() override { m_capture.EndCapture(); }

    int setCalls = 0;

private:
    const IConstParamInfo& m_info;
    float m_value;
    Zindel::Core::CEventProvider m_valueChanged;
    Zindel::Core::CCapture m_capture;
};

// One host parameter per description, each at its default, seen as the vector the host hands over.
template <class TItem>
class THostParams : public Zindel::Containers::TIVector<TItem>
{
public:
    explicit THostParams(const Zindel::Containers::TIConstVector<IConstParamInfo>& infos)
    {
        for (int i = 0; i < infos.GetCount(); ++i)
        {
            m_params.push_back(std::make_unique<CFakeHostParam>(infos.GetAt(i)));
        }
    }

    int GetCount() const override { return static_cast<int>(m_params.size()); }
    const TItem& GetAt(int index) const override { return *m_params[static_cast<size_t>(index)]; }
    TItem& GetAt(int index) override { return *m_params[static_cast<size_t>(index)]; }
    CFakeHostParam& Param(int index) { return *m_params[static_cast<size_t>(index)]; }

private:
    std::vector<std::unique_ptr<CFakeHostParam>> m_params;
};

using CHostInputParams = THostParams<Zindel::DataModel::TICaptureObject<float, IConstParamInfo>>;
using CHostOutputParams = THostParams<Zindel::DataModel::TIConstCaptureObject<float, IConstParamInfo>>;

// A GUI object whose state is one text, "skin"; reading an object without it fails and gives "default".
// Logs its connections and its end into a shared log.
class CFakeGUI : public Zindel::Audio::Plugin::IPluginGUI
{
public:
    explicit CFakeGUI(std::vector<std::string>& log) : m_log(log) {}
    ~CFakeGUI() override { m_log.push_back("destroyed"); }

    void SetConnections(const Zindel::Audio::Plugin::IPluginGUIConnections* connections) override
    {
        connected = connections;
        m_log.push_back(connections != nullptr ? "connected" : "disconnected");
    }
    bool Serialize(Zindel::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteString("skin", skin.c_str());
    }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream& stream) override
    {
        ++reads;
        char* text = nullptr;
        if (!stream.ReadString("skin", text))
        {
            skin = "default";
            return false;
        }
        const std::unique_ptr<char[]> owned(text);
        skin = text;
        return true;
    }

    // The view operations: the internals never call them.
    void OnIdle() override {}
    bool Open(void*) override { return false; }
    void Close() override {}
    void Show(bool) override {}
    void SetBounds(int, int, int, int) override {}
    void Redraw() override {}
    Zindel::Core::C2DSize GetSize() const override { return {}; }
    const char* GetName() const override { return ""; }
    void* GetSystemHandle() const override { return nullptr; }
    Zindel::Core::IEventProvider& GetSizeChangedEvent() override { return m_event; }
    Zindel::Core::IEventProvider& GetStateChangedEvent() override { return m_event; }
    float GetOpacity() const override { return 1.0f; }
    Zindel::Core::IEventProvider& GetOpacityChangedEvent() override { return m_event; }

    std::string skin = "default";
    int reads = 0;
    const Zindel::Audio::Plugin::IPluginGUIConnections* connected = nullptr;

private:
    std::vector<std::string>& m_log;
    Zindel::Core::CEventProvider m_event;
};

// A filter of real parameters ranging over [-i - 1, i + 1] (default 0), with the given channel counts,
// output parameters, built-in rows and, when asked, an output synchronisation of its own. Records Init.
class CFakeFilter : public Zindel::Audio::DSP::CBaseCoreDSPFilter
{
public:
    struct SRow
    {
        int kind;
        const char* name;
        std::vector<float> values;
    };

    CFakeFilter(int params, int outputParams, int inputs, int outputs, std::vector<SRow> rows = {},
                bool ownSync = false)
        : m_processInfo(inputs, outputs)
    {
        if (ownSync)
        {
            m_sync = &this->ownSync;
        }
        CParamsInfoTable infos;
        infos.SetCount(params);
        for (int i = 0; i < params; ++i)
        {
            const float bound = static_cast<float>(i + 1);
            infos.GetVector()[i] = Zindel::DataModel::Objects::CParamInfo(
                Zindel::DataModel::Objects::ParamKind::kReal, ("P" + std::to_string(i)).c_str(), "", "",
                nullptr, -bound, bound, 0.0f, true);
        }
        SetParamsInfo(infos);
        auto& outputInfos = static_cast<CParamsInfoTable&>(GetOutputParamsInfo());
        outputInfos.SetCount(outputParams);
        for (int i = 0; i < outputParams; ++i)
        {
            outputInfos.GetVector()[i] = Zindel::DataModel::Objects::CParamInfo(
                Zindel::DataModel::Objects::ParamKind::kReal, ("O" + std::to_string(i)).c_str(), "", "",
                nullptr, 0.0f, 1.0f, 0.0f, true);
        }
        std::vector<Zindel::Audio::DSP::CLegacyPreset> legacyRows;
        for (const SRow& row : rows)
        {
            legacyRows.emplace_back(
                row.kind,
                Zindel::Audio::DSP::CParamsValues(static_cast<int>(row.values.size()), row.values.data()),
                row.name, nullptr);
        }
        m_presets = std::make_unique<Zindel::Audio::DSP::CLegacyPresets>(static_cast<int>(legacyRows.size()),
                                                                         legacyRows.data());
    }

    IFilter* Clone() const override { return nullptr; }
    const Zindel::DataModel::Objects::IConstProductInfo& GetInfo() const override { return m_info; }
    void Init(const Zindel::Audio::DSP::IConstParamsValues* initValues, bool applyDefaults,
              double sampleRate) override
    {
        ++initCalls;
        lastInitValues = initValues;
        lastApplyDefaults = applyDefaults;
        lastSampleRate = sampleRate;
    }
    const Zindel::Audio::DSP::ILegacyPresets& GetLegacyPresets() const override { return *m_presets; }
    const Zindel::Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_processInfo; }
    void Process(const Zindel::Audio::DSP::IConstAudioStreams&, Zindel::Audio::DSP::IAudioStreams&, int,
                 const Zindel::Audio::DSP::IParamsVariations*) noexcept override
    {
    }
    Zindel::Audio::DSP::IOutputDataSync* GetOutputDataSync() override { return m_sync; }

    int initCalls = 0;
    const Zindel::Audio::DSP::IConstParamsValues* lastInitValues = nullptr;
    bool lastApplyDefaults = false;
    double lastSampleRate = 0.0;
    Zindel::Audio::DSP::COutputDataSync ownSync;

private:
    Zindel::DataModel::Objects::CProductInfo m_info{"Fake", "1.0", "", ""};
    Zindel::Audio::DSP::CProcessInfo m_processInfo;
    std::unique_ptr<Zindel::Audio::DSP::CLegacyPresets> m_presets;
    Zindel::Audio::DSP::IOutputDataSync* m_sync = nullptr;
};

// Data paths of the test's choosing: the factory bank and the global settings file in the test's home.
class CTestDataPaths : public Zindel::Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    explicit CTestDataPaths(const CTestHome& home)
    {
        m_factoryPresetsPath = home.Join("factory.presets").c_str();
        m_globalSettingsPath = home.Join("global.pref").c_str();
    }
};

// The static settings over the test's data paths, initialised by the first instance as the process-wide
// ones are.
class CTestStaticSettings : public Zindel::Audio::Plugin::IStaticSettings
{
public:
    explicit CTestStaticSettings(const CTestHome& home) : m_paths(home), m_defaults(m_paths) {}

    void Initialise(const Zindel::Containers::TIConstVector<IConstParamInfo>& inputs,
                    const Zindel::Containers::TIConstVector<IConstParamInfo>& outputs) override
    {
        if (!m_initialised)
        {
            m_defaults.InitDefaults(inputs, outputs);
            m_defaults.Load();
            m_initialised = true;
        }
    }
    Zindel::Audio::Plugin::CAudioPluginDefaultSettings& GetDefaultSettings() override { return m_defaults; }
    Zindel::Audio::Plugin::IAudioPluginDataPath& GetDataPaths() override { return m_paths; }

private:
    bool m_initialised = false;
    CTestDataPaths m_paths;
    Zindel::Audio::Plugin::CAudioPluginDefaultSettings m_defaults;
};

inline void WriteTextFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// One plug-in instance as the host adapter builds it: the internals with a GUI object (or none) and,
// once attached, one host parameter per input and output description.
class CPluginInstance
{
public:
    CPluginInstance(Zindel::Audio::Plugin::IStaticSettings& settings, Zindel::Audio::DSP::IFilter* filter,
                    bool withGUI = true,
                    const Zindel::DataModel::Objects::IConstProductInfo* productInfo = nullptr,
                    double refreshRate = 20.0)
    {
        if (withGUI)
        {
            gui = new CFakeGUI(guiLog);
        }
        // The internals own the filter and the GUI object from here on.
        internals = std::make_unique<Zindel::Audio::Plugin::CAudioPluginInternalsBase>(
            filter, nullptr, gui, nullptr, productInfo, refreshRate, settings);
    }

    void Attach()
    {
        inputs = std::make_unique<CHostInputParams>(internals->GetInputParamsInfo());
        outputs = std::make_unique<CHostOutputParams>(internals->GetOutputParamsInfo());
        internals->SetHostObjects(inputs.get(), outputs.get(), nullptr);
    }

    Zindel::Audio::Plugin::CAudioPluginInternalsBase& operator*() { return *internals; }
    Zindel::Audio::Plugin::CAudioPluginInternalsBase* operator->() { return internals.get(); }
    // Host parameter i (0 is "Bypass").
    CFakeHostParam& Param(int index) { return inputs->Param(index); }
    int ParamCount() const { return inputs->GetCount(); }

    std::vector<std::string> guiLog;
    CFakeGUI* gui = nullptr;
    std::unique_ptr<CHostInputParams> inputs;
    std::unique_ptr<CHostOutputParams> outputs;
    // Goes first, before the host's objects and the GUI's log, as in the host adapter.
    std::unique_ptr<Zindel::Audio::Plugin::CAudioPluginInternalsBase> internals;
};

// The state of the internals as XML text, root "Preset"; "<none>" when it cannot be converted.
inline std::string StateText(const Zindel::Audio::Plugin::CAudioPluginInternalsBase& internals)
{
    Zindel::Serialization::CXmlDataObject xml("Preset", Zindel::Serialization::CXmlDataObject::kElementNames);
    internals.Serialize(xml);
    char* text = nullptr;
    if (!xml.SaveToText(text))
    {
        return "<none>";
    }
    const std::unique_ptr<char[]> owned(text);
    return text;
}

// Parses the text as the host adapter does and reads the state from it; false when either fails.
inline bool ReadStateText(Zindel::Audio::Plugin::CAudioPluginInternalsBase& internals,
                          const std::string& text)
{
    Zindel::Serialization::CXmlDataObject xml("Preset", Zindel::Serialization::CXmlDataObject::kElementNames);
    if (!xml.LoadFromText(text.c_str(), static_cast<int>(text.size())))
    {
        return false;
    }
    return internals.DeSerialize(xml);
}

// The names of the element's children at the given path of child names below the root, in order.
inline std::vector<std::string> ChildNames(const std::string& text, const std::vector<std::string>& path = {})
{
    TiXmlDocument document;
    document.Parse(text.c_str());
    const TiXmlElement* element = document.RootElement();
    for (const std::string& name : path)
    {
        element = element != nullptr ? element->FirstChildElement(name.c_str()) : nullptr;
    }
    std::vector<std::string> names;
    for (const TiXmlElement* child = element != nullptr ? element->FirstChildElement() : nullptr;
         child != nullptr; child = child->NextSiblingElement())
    {
        names.emplace_back(child->Value());
    }
    return names;
}

} // namespace PluginTests
