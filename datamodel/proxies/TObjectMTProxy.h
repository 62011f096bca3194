// The writable multi-thread proxy of a function capture object (a curve or a surface).
#pragma once

#include "core/capture/TIValue.h"
#include "core/events/TArgCommand.h"
#include "core/events/TArgCommandWrapper.h"
#include "datamodel/proxies/TConstObjectMTProxy.h"

namespace Zindel::DataModel
{

// W is the source's TICaptureObject<const F&, Info>, C its read-only view. Writes and gestures run on
// the source's thread while the reading side waits.
template <class W, class C, class Info, class F>
class TObjectMTProxy : public TConstObjectMTProxy<C, Info, F>, public virtual TICaptureObjectProxy<C, W>
{
    using TBase = TConstObjectMTProxy<C, Info, F>;

public:
    TObjectMTProxy(W* source, System::IThreadInvoker* readingSide, System::IThreadInvoker* sourceSide)
        : TBase(source, readingSide, sourceSide), m_writable(source)
    {
        this->SetGestureTarget(*source);
    }

    // A gesture this proxy began and did not end is ended on the source.
    ~TObjectMTProxy() override = default;

    // GetValue gives a clone of the function at once, without comparing; the listeners hear of the write
    // when the source's change comes back as an update. The function may be the proxy's own value.
    void SetValue(const F& function) override
    {
        const std::unique_ptr<F> replaced = this->ReplaceCache(function);
        Core::TArgCommandWrapper<Core::TArgCommand<Core::TIValue<const F&>, const F&>> write(
            static_cast<Core::TIValue<const F&>&>(*m_writable), &Core::TIValue<const F&>::SetValue, function);
        this->RunOnSource(write);
    }

    void BeginCapture() override { this->BeginProxyCapture(); }
    void EndCapture() override { this->EndProxyCapture(); }

private:
    W* m_writable;
};

} // namespace Zindel::DataModel
