// How a parameter's multi-thread proxy keeps one value and hands it from the source's thread over.
#include "datamodel/proxies/CParamFloatValueHolder.h"

#include <cmath>

namespace Zindel::DataModel::Objects
{

void CParamFloatValueHolder::Start(CParamFloatValueHolder& cached, CParamFloatValueHolder& pending,
                                   float value)
{
    pending.m_value.store(value);
    if (!std::isnan(value))
    {
        cached.m_value.store(value);
    }
}

bool CParamFloatValueHolder::Receive(CParamFloatValueHolder& pending, const CParamFloatValueHolder& cached,
                                     float value)
{
    pending.m_value.store(value);
    return Differ(cached.m_value.load(), value);
}

bool CParamFloatValueHolder::Deliver(CParamFloatValueHolder& cached, const CParamFloatValueHolder& pending)
{
    // The cache is stored before the pending value is read again: a value that the source's thread
    // stored meanwhile, having compared it with the old cache and found it equal, is taken here.
    bool changed = false;
    while (true)
    {
        const float value = pending.m_value.load();
        if (!Differ(cached.m_value.load(), value))
        {
            return changed;
        }
        cached.m_value.store(value);
        changed = true;
    }
}

bool CParamFloatValueHolder::Write(CParamFloatValueHolder& cached, float value)
{
    if (!Differ(cached.m_value.load(), value))
    {
        return false;
    }
    cached.m_value.store(value);
    return true;
}

} // namespace Zindel::DataModel::Objects
