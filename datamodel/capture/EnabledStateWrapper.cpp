// The writable wrapper that shows an object's enabled state as a float parameter.
#include "datamodel/capture/EnabledStateWrapper.h"

namespace Zindel::DataModel
{

template class TCaptureValueWrapper<Core::IEnable, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool,
                                    Core::CEventProvider>;

std::unique_ptr<CEnabledStateWrapper> NewEnabledStateWrapper(Core::IEnable* object)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    return std::make_unique<CEnabledStateWrapper>(object, &Core::IEnable::IsEnabled,
                                                  &Core::IEnable::SetEnabled, nullptr, nullptr,
                                                  &object->GetEnabledChangedEvent(), nullptr, nullptr);
}

} // namespace Zindel::DataModel
