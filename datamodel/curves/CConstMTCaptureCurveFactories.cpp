// One thread-safe curve factory per output curve of a filter, all guarded by one lock.
#include "datamodel/curves/CConstMTCaptureCurveFactories.h"

namespace Zindel::Audio::Plugin
{

CConstMTCaptureCurveFactories::CConstMTCaptureCurveFactories(
    const Containers::TIConstVector<DataModel::Objects::IConstCurveInfo>& infos,
    const Containers::TIConstValueVector<const Math::IFunction&>& functions, Core::ILock* lock)
{
    SetCount(0);
    SetCount(infos.GetCount());
    for (int i = 0; i < infos.GetCount(); ++i)
    {
        CMTCaptureCurveFactory& factory = GetVector()[i];
        factory.SetInfo(&infos.GetAt(i));
        // Before the lock is set, so nothing is locked yet.
        if (i < functions.GetCount())
        {
            factory.SetFunction(functions.GetValue(i));
        }
        factory.SetLock(lock);
    }
}

} // namespace Zindel::Audio::Plugin
