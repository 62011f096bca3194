// The read-only and writable float parameter objects that viewers and controls are connected to.
#pragma once

#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/objects/IConstParamInfo.h"

namespace Zindel::DataModel::Controls
{

using IConstCaptureParam = TIConstCaptureObject<float, Objects::IConstParamInfo>;
using ICaptureParam = TICaptureObject<float, Objects::IConstParamInfo>;

} // namespace Zindel::DataModel::Controls
