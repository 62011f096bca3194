// The writable multi-thread proxy of a value capture object (a parameter or a string).
#pragma once

#include "core/capture/TIValue.h"
#include "core/events/TArgCommand.h"
#include "core/events/TArgCommandWrapper.h"
#include "datamodel/proxies/TConstCaptureValueMTProxy.h"

namespace Zindel::DataModel
{

// W is the source's TICaptureObject<T, Info>, C its read-only view. Writes and gestures run on the
// source's thread while the reading side waits.
template <class W, class C, class Info, class T, class THolder>
class TCaptureValueMTProxy : public TConstCaptureValueMTProxy<C, Info, T, THolder>,
                             public virtual TICaptureObjectProxy<C, W>
{
    using TBase = TConstCaptureValueMTProxy<C, Info, T, THolder>;

public:
    TCaptureValueMTProxy(W* source, System::IThreadInvoker* readingSide, System::IThreadInvoker* sourceSide)
        : TBase(source, readingSide, sourceSide), m_writable(source)
    {
        this->SetGestureTarget(*source);
    }

    // A gesture this proxy began and did not end is ended on the source.
    ~TCaptureValueMTProxy() override = default;

    // A value that differs from the cache is cached and notified at once; the source gets every value,
    // also an equal one. When the source keeps another value (it clamps, say), that comes back as an
    // ordinary update. The caller's text may be freed once the call returns.
    void SetValue(T value) override
    {
        const bool changed = THolder::Write(this->GetCache(), value);
        Core::TArgCommandWrapper<Core::TArgCommand<Core::TIValue<T>, T>> write(
            static_cast<Core::TIValue<T>&>(*m_writable), &Core::TIValue<T>::SetValue, value);
        this->RunOnSource(write);
        if (changed)
        {
            this->NotifyValueChanged();
        }
    }

    void BeginCapture() override { this->BeginProxyCapture(); }
    void EndCapture() override { this->EndProxyCapture(); }

private:
    W* m_writable;
};

} // namespace Zindel::DataModel
