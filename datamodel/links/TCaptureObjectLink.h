// The link that copies its source's value into its target unchanged.
#pragma once

#include "datamodel/links/TBaseCaptureObjectLink.h"

namespace Zindel::DataModel
{

// The target's own SetValue decides what a copy does (a string ignores its own text, a curve clones
// the function it is given).
template <class Src, class Dst>
class TCaptureObjectLink : public TBaseCaptureObjectLink<Src, Dst>
{
public:
    // Either may be null.
    TCaptureObjectLink(Src* source, Dst* target) : TBaseCaptureObjectLink<Src, Dst>(source, target) {}
    ~TCaptureObjectLink() override = default;

    // With both a source and a target, the target's SetValue receives the source's GetValue.
    void Apply() override
    {
        Src* source = this->GetSource();
        Dst* target = this->GetTarget();
        if (source != nullptr && target != nullptr)
        {
            target->SetValue(source->GetValue());
        }
    }
};

} // namespace Zindel::DataModel
