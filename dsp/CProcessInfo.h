// The descriptions of a filter's inputs and outputs.
#pragma once

#include "core/utilities/TDynamicCollection.h"
#include "dsp/IProcessInfo.h"

namespace Zindel::Audio::DSP
{

class CInputInfo : public DataModel::CObjectInfo, public virtual IInputInfo
{
public:
    explicit CInputInfo(const char* name = nullptr, const char* comment = nullptr)
        : CObjectInfo(name, comment)
    {
    }
    CInputInfo& operator=(const CInputInfo& other) = default;
    ~CInputInfo() override = default;
};

class COutputInfo : public DataModel::CObjectInfo, public virtual IOutputInfo
{
public:
    explicit COutputInfo(const char* name = nullptr, const char* comment = nullptr)
        : CObjectInfo(name, comment)
    {
    }
    COutputInfo& operator=(const COutputInfo& other) = default;
    ~COutputInfo() override = default;
};

// inputCount inputs named "In" and outputCount outputs named "Out", with empty comments. A given
// array (one entry per description) then passes name and comment to each description through the
// description's copy, which notifies its change event. Negative counts count as 0.
class CProcessInfo : public virtual IProcessInfo
{
public:
    CProcessInfo(int inputCount, int outputCount, const CInputInfo* inputs = nullptr,
                 const COutputInfo* outputs = nullptr);
    CProcessInfo(const CProcessInfo& other) = default;
    CProcessInfo& operator=(const CProcessInfo&) = delete;

    const Containers::TIConstVector<IInputInfo>& GetInputsInfo() const override { return m_inputs; }
    const Containers::TIConstVector<IOutputInfo>& GetOutputsInfo() const override { return m_outputs; }
    ~CProcessInfo() override = default;

private:
    CoreUtilities::TDynamicCollection<CInputInfo, IInputInfo, Containers::TIConstVector<IInputInfo>> m_inputs;
    CoreUtilities::TDynamicCollection<COutputInfo, IOutputInfo, Containers::TIConstVector<IOutputInfo>>
        m_outputs;
};

} // namespace Zindel::Audio::DSP
