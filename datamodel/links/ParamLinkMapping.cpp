// The mapping by which parameter links and connections turn one parameter's value into another's.
#include "datamodel/links/ParamLinkMapping.h"

#include "datamodel/objects/IConstParamInfo.h"
#include "math/functions/FunctionsLibrary.h"
#include "math/functions/IFunction.h"

namespace Zindel::DataModel::Objects
{

float MapLinkedParamValue(float x, const Math::IFunction& f, bool normalized, bool reversed,
                          const IConstParamInfo& sender, const IConstParamInfo& receiver)
{
    namespace Library = Math::FunctionsLibrary;
    if (normalized)
    {
        float p = f.GetValue(Library::Normalize(x, sender.GetMin(), sender.GetMax()));
        if (reversed)
        {
            p = 1.0f - p;
        }
        if (p > 1.0f)
        {
            p = 1.0f;
        }
        // Not written as p < 0, so that NaN also becomes 0.
        if (!(p >= 0.0f))
        {
            p = 0.0f;
        }
        return Library::Denormalize(p, receiver.GetMin(), receiver.GetMax());
    }
    const float y = f.GetValue(x);
    return reversed ? receiver.GetMin() + (receiver.GetMax() - y) : y;
}

} // namespace Zindel::DataModel::Objects
