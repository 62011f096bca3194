// The derived parameters that publish a parameter's default, minimum and maximum.
#include "skin/model/CSkinModel.h"

namespace Zindel::SkinEngine
{

bool CSkinModel::PublishParamLimits(const char* id, TConstParam& source, int flags)
{
    (void)id;
    (void)source;
    return (flags & (Reference::kDefault | Reference::kMin | Reference::kMax)) == 0;
}

bool CSkinModel::PublishParamLimits(const char* id, DataModel::Objects::CCaptureParam& source, int flags)
{
    (void)id;
    (void)source;
    return (flags & (Reference::kDefault | Reference::kMin | Reference::kMax)) == 0;
}

} // namespace Zindel::SkinEngine
