// The effect's host parameters as adapters: the writable inputs and the read-only outputs.
#pragma once

#include "au/CAUParamAdapter.h"
#include "core/containers/TDynamicVector.h"
#include "core/utilities/TDynamicCollection.h"

namespace ZindelExt::AUPlugin
{

// Adapter i stands for description i and host parameter first ID + i. The collection is seen as a
// vector of TItemInterface; the effect reaches the adapters themselves through GetAdapter.
template <class TItemInterface>
class TAUParamsAdapter
    : public Zindel::CoreUtilities::TDynamicCollection<
          CAUParamAdapter, TItemInterface, Zindel::Containers::TIVector<TItemInterface>,
          Zindel::Core::TNCDynamicVector<CAUParamAdapter, Zindel::Core::CStepGrowthStrategy>>
{
public:
    // One adapter per description, bound in order from firstID on. Called once, on the empty collection.
    void Init(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element,
              const CAUParamAdapter::IConstParamsInfo& descriptions, AudioUnitParameterID firstID)
    {
        const int count = descriptions.GetCount();
        this->SetCount(count);
        for (int i = 0; i < count; ++i)
        {
            GetAdapter(i).Bind(descriptions, i, unit, scope, element,
                               firstID + static_cast<AudioUnitParameterID>(i));
        }
    }

    // index below the count.
    CAUParamAdapter& GetAdapter(int index) { return this->GetVector()[index]; }
    const CAUParamAdapter& GetAdapter(int index) const { return this->GetVector()[index]; }
};

// The input parameters ("Bypass" first), writable.
class CAUParamsAdapter
    : public TAUParamsAdapter<
          Zindel::DataModel::TICaptureObject<float, Zindel::DataModel::Objects::IConstParamInfo>>
{
};

// The output parameters, seen read-only by everything but the effect.
class CConstAUParamsAdapter
    : public TAUParamsAdapter<
          Zindel::DataModel::TIConstCaptureObject<float, Zindel::DataModel::Objects::IConstParamInfo>>
{
};

} // namespace ZindelExt::AUPlugin
