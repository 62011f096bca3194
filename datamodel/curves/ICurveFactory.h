// The interfaces of curve factories: a current curve that any thread can copy and one side replaces.
#pragma once

#include "core/capture/ICapture.h"
#include "core/events/IEventProvider.h"
#include "datamodel/objects/IConstCurveInfo.h"
#include "math/functions/IFunction.h"

namespace Zindel::DataModel::Objects
{

// A reader never touches the factory's function, only the copies it asks for.
class IConstCurveFactory
{
public:
    virtual const IConstCurveInfo& GetInfo() const = 0;
    virtual const IConstCurveInfo& GetConstInfo() const = 0;
    // A new copy of the current function; the caller owns it. Never null.
    virtual Math::IFunction* CreateFunction() const = 0;
    // Notified after the function is replaced, on the replacing thread.
    virtual Core::IEventProvider& GetChangedEvent() = 0;
    virtual ~IConstCurveFactory() = default;
};

class ICurveFactory : public virtual IConstCurveFactory
{
public:
    // Keeps a copy; the caller keeps what it passed.
    virtual void SetFunction(const Math::IFunction& function) = 0;
    ~ICurveFactory() override = default;
};

class IConstCaptureCurveFactory : public virtual IConstCurveFactory, public virtual Core::IConstCapture
{
public:
    ~IConstCaptureCurveFactory() override = default;
};

class ICaptureCurveFactory : public virtual IConstCaptureCurveFactory,
                             public virtual Core::ICapture,
                             public virtual ICurveFactory
{
public:
    ~ICaptureCurveFactory() override = default;
};

} // namespace Zindel::DataModel::Objects
