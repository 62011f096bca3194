// The per-thread list of operands waiting to be deleted.
#include "math/functions/OperandDeletion.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Zindel::Math
{

namespace
{

using TOperands = std::vector<const Serialization::ITypeSerializable*>;

// The list of the outermost deletion running on this thread, or null. The list lives on that call's
// stack, so the thread keeps nothing once it returns: a thread-local with a destructor would hold this
// library loaded past its unloading until the thread ends, and its dynamic block would outlive the
// library in the thread's records. Static TLS for the same reason: a plain pointer needs no dynamic block.
thread_local TOperands* t_pending __attribute__((tls_model("initial-exec"))) = nullptr;

} // namespace

void DeleteOperand(const Serialization::ITypeSerializable* operand) noexcept
{
    if (operand == nullptr)
    {
        return;
    }
    if (TOperands* const pending = t_pending; pending != nullptr)
    {
        try
        {
            pending->push_back(operand);
            return;
        }
        catch (...)
        {
            // No room: this one costs the stack frames of its own tree.
        }
        delete operand;
        return;
    }
    TOperands list;
    t_pending = &list;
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
    t_pending = nullptr;
}

} // namespace Zindel::Math
