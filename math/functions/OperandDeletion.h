// Deleting the operands of composed function objects without one stack frame per level of the tree.
#pragma once

#include "core/ownership/TOwnership.h"
#include "core/serialization/ISerializable.h"

namespace Zindel::Math
{

// Deletes an operand that its composed object owns. A tree of composed objects is deleted one object
// at a time: an operand released while another is being deleted on the same thread waits in a list of
// that thread and is deleted after it, so a tree as deep as a formula can nest is deleted on a small
// stack. The objects are deleted in the order the nested destructors would start them (each object's
// operands after it, in the order they were released, before its later siblings), and all are gone
// when the outermost release returns. Null is ignored. When the list cannot grow, the operand is
// deleted at once.
void DeleteOperand(const Serialization::ITypeSerializable* operand) noexcept;

// Empties the holder, deleting its object with DeleteOperand when the holder owns it.
template <class T>
void DeleteHeldOperand(Core::TOwnership<T>& holder) noexcept
{
    T* const held = holder.Get();
    const bool owned = holder.IsOwned();
    // The same pointer is kept without ownership, so the holder deletes nothing itself.
    holder.Reset(held, 0);
    holder.Reset(nullptr, 0);
    if (owned)
    {
        DeleteOperand(held);
    }
}

} // namespace Zindel::Math
