// The dynamic parameter variations.
#include "dsp/CDynamicParamsVariations.h"

#include <algorithm>

namespace Zindel::Audio::DSP
{

namespace
{

// Empty, so it has nothing to write: sharing it between threads is safe.
CDynamicParamsValues& NoOrder()
{
    // It holds no values, so GetValue reads 0 and SetValue writes nothing; the static is built
    // once, on first use.
    static CDynamicParamsValues none;
    return none;
}

} // namespace

CDynamicParamsVariations::CDynamicParamsVariations(int orders, int values)
{
    // The values count is set first: with no orders yet, it only records the count, which
    // SetOrdersCount then gives each new order.
    SetValuesCount(values, false);
    SetOrdersCount(orders, false);
}

const Containers::TIConstValueVector<float>& CDynamicParamsVariations::GetAt(int order) const
{
    if (order < 0 || order >= m_orders.GetCount())
    {
        return NoOrder();
    }
    return m_orders[order];
}

Containers::TIValueVector<float>& CDynamicParamsVariations::GetAt(int order)
{
    if (order < 0 || order >= m_orders.GetCount())
    {
        return NoOrder();
    }
    return m_orders[order];
}

void CDynamicParamsVariations::SetOrdersCount(int count, bool shrink)
{
    m_orders.SetSize(count, shrink);
    for (int order = 0; order < m_orders.GetCount(); ++order)
    {
        // Every order is checked, not only the new ones. SetValuesCount resizes just the orders in
        // use, so an order that comes back into use may hold an older count.
        if (m_orders[order].GetCount() != m_valuesCount)
        {
            m_orders[order].SetSize(m_valuesCount, false);
        }
    }
}

void CDynamicParamsVariations::SetValuesCount(int count, bool shrink)
{
    m_valuesCount = std::max(count, 0);
    for (int order = 0; order < m_orders.GetCount(); ++order)
    {
        m_orders[order].SetSize(m_valuesCount, shrink);
    }
}

// Scans back from the last order, and an order of no values counts as all 0. Orders holding x, 0,
// 0 become just x; orders holding x, y, 0 with y not 0 keep two.
void CDynamicParamsVariations::TrimZeroOrders()
{
    int count = m_orders.GetCount();
    while (count > 1)
    {
        const CDynamicParamsValues& last = m_orders[count - 1];
        bool allZero = true;
        for (int index = 0; index < last.GetCount() && allZero; ++index)
        {
            allZero = last.GetValue(index) == 0.0f;
        }
        if (!allZero)
        {
            break;
        }
        --count;
    }
    m_orders.SetSize(count, false);
}

} // namespace Zindel::Audio::DSP
