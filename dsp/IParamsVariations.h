// The interface of how a block's parameters move within the block: a list of orders.
#pragma once

#include "core/containers/TIValueVector.h"

namespace Zindel::Audio::DSP
{

// Order 0 holds each parameter's value at the block's first sample, order 1 its per-sample increment,
// order 2 (which no host sends) its second difference. With one order every parameter is constant over
// the block.
class IParamsVariations
{
public:
    virtual int GetCount() const = 0;
    virtual const Containers::TIConstValueVector<float>& GetAt(int order) const = 0;
    virtual Containers::TIValueVector<float>& GetAt(int order) = 0;
    virtual ~IParamsVariations() = default;
};

} // namespace Zindel::Audio::DSP
