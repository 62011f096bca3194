// The interfaces that tell how many inputs and outputs a filter has and what they are called.
#pragma once

#include "core/containers/TIVector.h"
#include "core/runtime/CObjectInfo.h"

namespace Zindel::Audio::DSP
{

// Markers that tell an input description from an output description; they add no operations.
class IInputInfo : public virtual DataModel::IConstObjectInfo
{
public:
    ~IInputInfo() override = default;
};

class IOutputInfo : public virtual DataModel::IConstObjectInfo
{
public:
    ~IOutputInfo() override = default;
};

class IProcessInfo
{
public:
    virtual const Containers::TIConstVector<IInputInfo>& GetInputsInfo() const = 0;
    virtual const Containers::TIConstVector<IOutputInfo>& GetOutputsInfo() const = 0;
    virtual ~IProcessInfo() = default;
};

} // namespace Zindel::Audio::DSP
