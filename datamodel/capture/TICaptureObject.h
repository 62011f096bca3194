// The interfaces of a capture object: a capture value that hands out its description.
#pragma once

#include "core/events/IDisconnect.h"
#include "core/runtime/InterfaceIds.h"
#include "core/runtime/TIdOf.h"
#include "datamodel/capture/TICaptureValue.h"

namespace Zindel::Math
{
class IFunction;
class IBinaryFunction;
} // namespace Zindel::Math

namespace Zindel::DataModel::Objects
{
class IConstParamInfo;
class IConstCurveInfo;
class IConstSurfaceInfo;
class IConstStringInfo;
} // namespace Zindel::DataModel::Objects

namespace Zindel::DataModel
{

// Info is the description of the value type (a parameter's, a curve's, ...). GetInfo and GetConstInfo
// return the same object, never null; it belongs to the capture object or to the object it reads
// through, never to the caller. Changes of the description are announced by its own changed event.
template <class T, class Info>
class TIConstCaptureObject : public virtual TIConstCaptureValue<T>
{
public:
    virtual const Info& GetInfo() const = 0;
    virtual const Info& GetConstInfo() const = 0;
    ~TIConstCaptureObject() override = default;
};

template <class T, class Info>
class TICaptureObject : public virtual TIConstCaptureObject<T, Info>, public virtual TICaptureValue<T>
{
public:
    ~TICaptureObject() override = default;
};

// A capture object that reads through another object; Disconnect detaches it from that object.
template <class T, class Info>
class TIConstCaptureObjectWrapper : public virtual Core::IDisconnect,
                                    public virtual TIConstCaptureObject<T, Info>
{
public:
    ~TIConstCaptureObjectWrapper() override = default;
};

template <class T, class Info>
class TICaptureObjectWrapper : public virtual TIConstCaptureObjectWrapper<T, Info>,
                               public virtual TICaptureObject<T, Info>
{
public:
    ~TICaptureObjectWrapper() override = default;
};

} // namespace Zindel::DataModel

// The interface ids of the capture objects that the skin engine asks dynamic objects for. They sit
// beside the templates so that no unit sees the templates without their ids.
namespace Zindel::Runtime
{

template <>
struct TIdOf<DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>>
{
    static constexpr const char* kId = InterfaceIds::kCaptureParam;
};

template <>
struct TIdOf<DataModel::TICaptureObject<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>>
{
    static constexpr const char* kId = InterfaceIds::kCaptureCurve;
};

template <>
struct TIdOf<DataModel::TICaptureObject<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>>
{
    static constexpr const char* kId = InterfaceIds::kCaptureSurface;
};

template <>
struct TIdOf<DataModel::TICaptureObject<const char*, DataModel::Objects::IConstStringInfo>>
{
    static constexpr const char* kId = InterfaceIds::kCaptureString;
};

template <>
struct TIdOf<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>
{
    static constexpr const char* kId = InterfaceIds::kConstCaptureParam;
};

template <>
struct TIdOf<DataModel::TIConstCaptureObject<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>>
{
    static constexpr const char* kId = InterfaceIds::kConstCaptureCurve;
};

template <>
struct TIdOf<
    DataModel::TIConstCaptureObject<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>>
{
    static constexpr const char* kId = InterfaceIds::kConstCaptureSurface;
};

template <>
struct TIdOf<DataModel::TIConstCaptureObject<const char*, DataModel::Objects::IConstStringInfo>>
{
    static constexpr const char* kId = InterfaceIds::kConstCaptureString;
};

} // namespace Zindel::Runtime
