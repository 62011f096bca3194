// The interfaces of an observable value: its read-only view and its writable form.
#pragma once

#include "core/events/IValueChangedEventProvider.h"

namespace Zindel::Core
{

// T is the value as it is handed over: a number, a text pointer, or a constant reference to an
// object (a curve's function).
template <class T>
class TIConstValue : public virtual IValueChangedEventProvider
{
public:
    // The current value, without side effects.
    virtual T GetValue() const = 0;
    ~TIConstValue() override = default;
};

// SetValue stores the value (an implementation may first bring it into its range) and then notifies
// the value-changed event, so listeners see the new value.
template <class T>
class TIValue : public virtual TIConstValue<T>
{
public:
    virtual void SetValue(T value) = 0;
    ~TIValue() override = default;
};

} // namespace Zindel::Core
