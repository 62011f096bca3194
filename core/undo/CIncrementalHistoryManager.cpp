// The undo history over incremental snapshots.
#include "core/undo/CIncrementalHistoryManager.h"

#include <iterator>

namespace Zindel::Serialization
{

// m_snapshots is declared before m_current, so end() is taken from an already built list. end()
// stands for an empty history.
CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* target)
    : m_current(m_snapshots.end()), m_target(target)
{
}

CIncrementalHistoryManager::~CIncrementalHistoryManager()
{
    // Listeners are notified for each flag that was true.
    Reset();
}

bool CIncrementalHistoryManager::CanRedo() const
{
    // With snapshots A, B, C and current B, both CanRedo and CanUndo hold. With only A, neither
    // holds.
    return HasCurrent() && std::next(m_current) != m_snapshots.end();
}

bool CIncrementalHistoryManager::CanUndo() const
{
    return HasCurrent() && m_current != m_snapshots.begin();
}

Core::IEventProvider& CIncrementalHistoryManager::GetCanRedoChangedEvent()
{
    return m_canRedoChangedEvent;
}

Core::IEventProvider& CIncrementalHistoryManager::GetCanUndoChangedEvent()
{
    return m_canUndoChangedEvent;
}

void CIncrementalHistoryManager::SetMaxDepth(int depth)
{
    // Every negative depth becomes -1, meaning no limit. A depth of 0 empties the history at each
    // SaveState, because the only snapshot is dropped.
    m_maxDepth = depth < 0 ? -1 : depth;
}

void CIncrementalHistoryManager::SaveState()
{
    // Both flags are captured before anything changes, so the notifications below fire only on a
    // real change.
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    if (m_target == nullptr)
    {
        return;
    }
    // The current snapshot is the base. The first save has none, so it is never identical and is
    // always kept.
    auto snapshot = std::make_unique<CIncrementalMemDataObject>(HasCurrent() ? m_current->get() : nullptr);
    m_target->Serialize(*snapshot);
    // Nothing changed: no snapshot is kept, no notification fires, and redo snapshots survive.
    if (snapshot->IsIdenticalToBase())
    {
        return;
    }
    if (HasCurrent())
    {
        // Cuts off the redo branch. After the push, the new snapshot is last, so CanRedo is false.
        m_snapshots.erase(std::next(m_current), m_snapshots.end());
    }
    m_snapshots.push_back(std::move(snapshot));
    m_current = std::prev(m_snapshots.end());
    DropOldestBeyondDepth();

    if (!couldUndo && CanUndo())
    {
        m_canUndoChangedEvent.Notify();
    }
    // couldRedo means redo snapshots were just erased, so redo has become impossible.
    if (couldRedo)
    {
        m_canRedoChangedEvent.Notify();
    }
}

void CIncrementalHistoryManager::DropOldestBeyondDepth()
{
    if (m_maxDepth < 0 || GetCount() <= m_maxDepth)
    {
        return;
    }
    // After a save, current is the last snapshot. It is the front only when the list holds one, as
    // with depth 0, and begin() is then end(): an empty history.
    const bool droppingCurrent = m_current == m_snapshots.begin();
    m_snapshots.pop_front();
    if (!m_snapshots.empty())
    {
        // Its base is gone; nothing written into it any more may compare against it.
        m_snapshots.front()->SetBase(nullptr);
    }
    if (droppingCurrent)
    {
        m_current = m_snapshots.begin();
    }
}

void CIncrementalHistoryManager::Undo()
{
    if (!CanUndo() || m_target == nullptr)
    {
        return;
    }
    const bool couldRedo = CanRedo();
    // Step back first, then restore the target from that snapshot.
    --m_current;
    m_target->DeSerialize(**m_current);
    if (!CanUndo())
    {
        m_canUndoChangedEvent.Notify();
    }
    // After an undo, CanRedo certainly holds.
    if (!couldRedo)
    {
        m_canRedoChangedEvent.Notify();
    }
}

void CIncrementalHistoryManager::Redo()
{
    if (!CanRedo() || m_target == nullptr)
    {
        return;
    }
    const bool couldUndo = CanUndo();
    ++m_current;
    m_target->DeSerialize(**m_current);
    if (!CanRedo())
    {
        m_canRedoChangedEvent.Notify();
    }
    if (!couldUndo)
    {
        m_canUndoChangedEvent.Notify();
    }
}

void CIncrementalHistoryManager::UpdateState()
{
    if (m_target == nullptr)
    {
        return;
    }
    if (!HasCurrent())
    {
        SaveState();
        return;
    }
    // Rewrites the current snapshot in place, without notifications. Later snapshots hold their
    // own references to shared cells, so clearing this table leaves them intact.
    CIncrementalMemDataObject& current = **m_current;
    current.RemoveAll();
    current.ResetIdenticalFlag();
    m_target->Serialize(current);
}

void CIncrementalHistoryManager::Reset()
{
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    // Destroys every snapshot. Cells shared only among them die with the last reference.
    m_snapshots.clear();
    m_current = m_snapshots.end();
    if (couldRedo)
    {
        m_canRedoChangedEvent.Notify();
    }
    if (couldUndo)
    {
        m_canUndoChangedEvent.Notify();
    }
}

} // namespace Zindel::Serialization
