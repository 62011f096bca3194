// Parameter variations as a resizable list of resizable orders, reused from block to block.
#pragma once

#include "core/containers/TDynamicVector.h"
#include "dsp/CDynamicParamsValues.h"
#include "dsp/IParamsVariations.h"

namespace Zindel::Audio::DSP
{

// Every order always holds the same number of values, the values count: orders that come (back) into
// use are resized to it. Without shrinking, orders and values keep their storage, so a render path
// that resizes allocates only when a count grows past what it had. An order outside the list gives a
// shared empty order, which reads 0 and ignores writes.
class CDynamicParamsVariations : public virtual IParamsVariations
{
public:
    // orders orders of values values each (negative counts count as 0).
    explicit CDynamicParamsVariations(int orders = 0, int values = 0);
    CDynamicParamsVariations(const CDynamicParamsVariations& other) = default;
    CDynamicParamsVariations& operator=(const CDynamicParamsVariations& other) = default;

    int GetCount() const override { return m_orders.GetCount(); }
    const Containers::TIConstValueVector<float>& GetAt(int order) const override;
    Containers::TIValueVector<float>& GetAt(int order) override;
    ~CDynamicParamsVariations() override = default;

    // The number of orders: the orders vector's own size operation, with new orders at the values count.
    void SetOrdersCount(int count, bool shrink);
    // Resizes every order to count values, keeping the leading ones; storage is released only when
    // shrink is set and count lies more than one below the capacity.
    void SetValuesCount(int count, bool shrink);
    int GetValuesCount() const { return m_valuesCount; }
    // Drops trailing orders whose values all equal 0, never below one order (none stays none).
    void TrimZeroOrders();

private:
    Core::TDynamicVector<CDynamicParamsValues, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>
        m_orders;
    int m_valuesCount = 0;
};

} // namespace Zindel::Audio::DSP
