// The interfaces of a value with an edit gesture: its read-only view and its writable form.
#pragma once

#include "core/capture/ICapture.h"
#include "core/capture/TIValue.h"

namespace Zindel::DataModel
{

// Every interface base is virtual, so an object reached through many paths holds one of each.
template <class T>
class TIConstCaptureValue : public virtual Core::TIConstValue<T>, public virtual Core::IConstCapture
{
public:
    ~TIConstCaptureValue() override = default;
};

// SetValue is accepted whether or not a gesture is under way; the value and the gesture are
// independent states.
template <class T>
class TICaptureValue : public virtual Core::TIValue<T>,
                       public virtual TIConstCaptureValue<T>,
                       public virtual Core::ICapture
{
public:
    ~TICaptureValue() override = default;
};

} // namespace Zindel::DataModel
