// The per-thread list of operands waiting to be deleted.
#include "math/functions/OperandDeletion.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Zindel::Math
{

namespace
{

struct CPendingDeletions
{
    std::vector<const Serialization::ITypeSerializable*> operands;
    bool deleting = false;
};

thread_local CPendingDeletions t_pending;

// A list grown this far by one very long formula is given back once it is empty again.
constexpr std::size_t kKeptCapacity = 4096;

} // namespace

void DeleteOperand(const Serialization::ITypeSerializable* operand) noexcept
{
    if (operand == nullptr)
    {
        return;
    }
    CPendingDeletions& pending = t_pending;
    if (pending.deleting)
    {
        try
        {
            pending.operands.push_back(operand);
            return;
        }
        catch (...)
        {
            // No room: this one costs the stack frames of its own tree.
        }
        delete operand;
        return;
    }
    pending.deleting = true;
    std::vector<const Serialization::ITypeSerializable*>& list = pending.operands;
    const Serialization::ITypeSerializable* next = operand;
    for (;;)
    {
        const std::size_t mark = list.size();
        delete next;
        // The operands this object released go first, the first released on top.
        std::reverse(list.begin() + static_cast<std::ptrdiff_t>(mark), list.end());
        if (list.empty())
        {
            break;
        }
        next = list.back();
        list.pop_back();
    }
    if (list.capacity() > kKeptCapacity)
    {
        list = {};
    }
    pending.deleting = false;
}

} // namespace Zindel::Math
