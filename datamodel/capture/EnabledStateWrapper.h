// The writable wrapper that shows an object's enabled state as a float parameter.
#pragma once

#include "core/events/IEnable.h"
#include "datamodel/capture/TCaptureValueWrapper.h"
#include "datamodel/objects/CParamInfo.h"

#include <memory>

namespace Zindel::DataModel
{

using CEnabledStateWrapper = TCaptureValueWrapper<Core::IEnable, Objects::IConstParamInfo,
                                                  Objects::CParamInfo, bool, bool, Core::CEventProvider>;

extern template class TCaptureValueWrapper<Core::IEnable, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                           bool, Core::CEventProvider>;

// Reads IsEnabled, writes SetEnabled and follows the enabled-changed event; no gesture of the object's
// own. The description starts empty (real, 0 to 0); the caller copies one in. Null gives null.
std::unique_ptr<CEnabledStateWrapper> NewEnabledStateWrapper(Core::IEnable* object);

} // namespace Zindel::DataModel
