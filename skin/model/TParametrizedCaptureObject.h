// A read-only capture object whose value is a compiled formula bound by name to other model objects.
#pragma once

#include "core/events/TCommand.h"
#include "core/string/CCharString.h"
#include "core/utilities/CCharStringHash.h"
#include "datamodel/capture/TICaptureObject.h"
#include "formula/TIParametrizedFunction.h"

#include <memory>
#include <unordered_map>

namespace Zindel::DataModel::Objects
{

// Function is the compiled formula's kind (IConstant, IFunction or IBinaryFunction); Base the read-only
// object that reads it (constructed over the function, not owning it, with protected notifiers);
// Wrapper the interface that adds Disconnect. Each bound source's change is written into the formula
// under its name and announced once, without comparing values; the gestures of all sources together
// give one begin and one end. The sources must stay alive until Disconnect or destruction. One thread.
template <class Function, class Base, class Wrapper>
class TParametrizedCaptureObject : public Base, public virtual Wrapper
{
public:
    using TFormula = Math::TIParametrizedFunction<Function>;
    using TParamSource = TIConstCaptureObject<float, IConstParamInfo>;
    using TCurveSource = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
    using TSurfaceSource = TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>;

    // Takes the formula, which must not be null; its named parameters read their placeholders until
    // they are bound.
    explicit TParametrizedCaptureObject(TFormula* formula)
        : Base(formula->GetFunction(), false), m_formula(formula)
    {
    }
    TParametrizedCaptureObject(const TParametrizedCaptureObject&) = delete;
    TParametrizedCaptureObject& operator=(const TParametrizedCaptureObject&) = delete;

    // The formula goes before Base, which only refers to its function.
    ~TParametrizedCaptureObject() override { Disconnect(); }

    // Bind the formula's name of each kind to a source, replacing the name's earlier source; the
    // source's value is written at once. A name the formula does not use stays bound but never
    // notifies. A null name binds nothing.
    void ConnectParam(const char* name, TParamSource& source) { Bind(m_params, name, source); }
    void ConnectCurve(const char* name, TCurveSource& source) { Bind(m_curves, name, source); }
    void ConnectSurface(const char* name, TSurfaceSource& source) { Bind(m_surfaces, name, source); }

    // Drops every binding without notifying, also during a gesture; the formula keeps its last values.
    void Disconnect() override
    {
        m_captureCount = 0;
        m_params.clear();
        m_curves.clear();
        m_surfaces.clear();
    }

private:
    template <class Source>
    class THandler
    {
    public:
        THandler(TParametrizedCaptureObject& owner, const char* name, Source& source)
            : m_owner(owner), m_name(name), m_source(source)
        {
            m_source.GetBeginCaptureEvent().Connect(m_beginCapture);
            m_source.GetEndCaptureEvent().Connect(m_endCapture);
            m_source.GetValueChangedEvent().Connect(m_valueChanged);
        }
        THandler(const THandler&) = delete;
        THandler& operator=(const THandler&) = delete;

        ~THandler()
        {
            m_source.GetBeginCaptureEvent().Disconnect(m_beginCapture);
            m_source.GetEndCaptureEvent().Disconnect(m_endCapture);
            m_source.GetValueChangedEvent().Disconnect(m_valueChanged);
        }

        void OnValueChanged() { m_owner.Write(m_name.GetCString(), m_source.GetValue()); }
        void OnBeginCapture() { m_owner.BeginSourceCapture(); }
        void OnEndCapture() { m_owner.EndSourceCapture(); }

    private:
        TParametrizedCaptureObject& m_owner;
        Core::CCharString m_name;
        Source& m_source;
        Core::TCommand<THandler> m_beginCapture{*this, &THandler::OnBeginCapture};
        Core::TCommand<THandler> m_endCapture{*this, &THandler::OnEndCapture};
        Core::TCommand<THandler> m_valueChanged{*this, &THandler::OnValueChanged};
    };

    template <class Source>
    using TBindings = std::unordered_map<Core::CCharString, std::unique_ptr<THandler<Source>>,
                                         CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>;

    template <class Source>
    void Bind(TBindings<Source>& bindings, const char* name, Source& source)
    {
        if (name == nullptr)
        {
            return;
        }
        const Core::CCharString key(name);
        // The old handler leaves its source before the new one listens; the capture count stays.
        bindings.erase(key);
        auto handler = std::make_unique<THandler<Source>>(*this, name, source);
        handler->OnValueChanged();
        bindings.emplace(key, std::move(handler));
    }

    void Write(const char* name, float value) { NotifyWhen(m_formula->SetParam(name, value)); }
    void Write(const char* name, const Math::IFunction& curve)
    {
        NotifyWhen(m_formula->SetCurveParam(name, curve));
    }
    void Write(const char* name, const Math::IBinaryFunction& surface)
    {
        NotifyWhen(m_formula->SetSurfaceParam(name, surface));
    }

    void NotifyWhen(bool used)
    {
        if (used)
        {
            this->NotifyValueChanged();
        }
    }

    void BeginSourceCapture()
    {
        if (m_captureCount++ == 0)
        {
            this->NotifyBeginCapture();
        }
    }

    // An end without a begin (a source captured before it was bound) is ignored, so that the count
    // never goes below zero and later gestures are still announced.
    void EndSourceCapture()
    {
        if (m_captureCount == 0)
        {
            return;
        }
        if (--m_captureCount == 0)
        {
            this->NotifyEndCapture();
        }
    }

    std::unique_ptr<TFormula> m_formula;
    TBindings<TParamSource> m_params;
    TBindings<TCurveSource> m_curves;
    TBindings<TSurfaceSource> m_surfaces;
    int m_captureCount = 0;
};

} // namespace Zindel::DataModel::Objects
