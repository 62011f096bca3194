// A fake plug-in seen through its GUI connections record: host parameters, outputs, output curves and a
// MIDI controller, for publishing into skin models without a host.
#pragma once

#include "core/containers/TIVector.h"
#include "datamodel/curves/CMTCaptureCurveFactory.h"
#include "datamodel/params/CCaptureParam.h"
#include "plugin/gui/CGUIConnections.h"
#include "plugin/midi/CMIDIController.h"

#include <memory>
#include <string>
#include <vector>

namespace ZindelTesting
{

// Owns its items and hands them out as the interface the record's collections hold.
template <class TItem, class TConcrete>
class TOwningVector : public Zindel::Containers::TIVector<TItem>
{
public:
    // The vector's size is narrowed to int because the collection interface counts in int.
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    // No range check is made: the index must lie in [0, GetCount()).
    const TItem& GetAt(int index) const override { return *m_items[static_cast<size_t>(index)]; }
    TItem& GetAt(int index) override { return *m_items[static_cast<size_t>(index)]; }
    // Item hands out the concrete type, so a test can configure what the interface does not
    // expose.
    TConcrete& Item(int index) { return *m_items[static_cast<size_t>(index)]; }
    TConcrete& Add()
    {
        // Each item sits behind its own unique_ptr, so references returned by Add, Item and GetAt
        // stay valid when the vector later grows.
        m_items.push_back(std::make_unique<TConcrete>());
        return *m_items.back();
    }

private:
    std::vector<std::unique_ptr<TConcrete>> m_items;
};

using CFakeInputParams =
    TOwningVector<Zindel::DataModel::TICaptureObject<float, Zindel::DataModel::Objects::IConstParamInfo>,
                  Zindel::DataModel::Objects::CCaptureParam>;
using CFakeOutputParams =
    TOwningVector<Zindel::DataModel::TIConstCaptureObject<float, Zindel::DataModel::Objects::IConstParamInfo>,
                  Zindel::DataModel::Objects::CCaptureParam>;
using CFakeOutputCurves = TOwningVector<Zindel::DataModel::Objects::IConstCaptureCurveFactory,
                                        Zindel::Audio::Plugin::CMTCaptureCurveFactory>;

// "Bypass" (boolean) and then real parameters "P1".. from 0 to 10; outputs "Out0".. from 0 to 1.
class CFakePlugin
{
public:
    // Example: inputs 3 and outputs 2 give "Bypass" (kind 0, max 1), then "P1" and "P2" (kind 2,
    // max 10), then "Out0" and "Out1" (kind 2, max 1).
    CFakePlugin(int inputs, int outputs, int curves, int midiInputs, int midiOutputs, bool withMIDI = true)
        : m_midi(midiInputs, midiOutputs)
    {
        for (int i = 0; i < inputs; ++i)
        {
            Configure(m_inputs.Add(), i == 0 ? "Bypass" : "P" + std::to_string(i), i == 0 ? 0 : 2,
                      i == 0 ? 1.0f : 10.0f);
        }
        for (int j = 0; j < outputs; ++j)
        {
            Configure(m_outputs.Add(), "Out" + std::to_string(j), 2, 1.0f);
        }
        for (int k = 0; k < curves; ++k)
        {
            // Curve factories are added in their default state, with no configuration.
            m_curves.Add();
        }
        // The record keeps pointers to these members, so it is only usable while this plugin
        // object is alive.
        m_record.SetInputParams(&m_inputs);
        m_record.SetOutputParams(&m_outputs);
        m_record.SetOutputCurves(&m_curves);
        // With withMIDI false the record has no controller, though m_midi is still built with the
        // given counts and MIDI() still returns it.
        m_record.SetMIDIController(withMIDI ? &m_midi : nullptr);
    }

    Zindel::Audio::Plugin::CGUIConnections& Record() { return m_record; }
    Zindel::DataModel::Objects::CCaptureParam& Input(int index) { return m_inputs.Item(index); }
    Zindel::DataModel::Objects::CCaptureParam& Output(int index) { return m_outputs.Item(index); }
    Zindel::Audio::Plugin::CMIDIController& MIDI() { return m_midi; }

private:
    // Only name, kind and maximum are set; every other part of the parameter info keeps its
    // default.
    static void Configure(Zindel::DataModel::Objects::CCaptureParam& param, const std::string& name, int kind,
                          float max)
    {
        auto& info = param.GetParamInfo();
        info.SetName(name.c_str());
        info.SetKind(kind);
        info.SetMax(max);
    }

    CFakeInputParams m_inputs;
    CFakeOutputParams m_outputs;
    CFakeOutputCurves m_curves;
    Zindel::Audio::Plugin::CMIDIController m_midi;
    // Declared after the collections and controller, so it is destroyed before the members it
    // points at.
    Zindel::Audio::Plugin::CGUIConnections m_record;
};

} // namespace ZindelTesting
