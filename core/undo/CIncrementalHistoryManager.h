// The undo history of one serializable object, kept as snapshots that share unchanged values.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/undo/CIncrementalMemDataObject.h"
#include "core/undo/IHistoryManager.h"

#include <list>
#include <memory>

namespace Zindel::Serialization
{

// Each snapshot is built against the current one, so a snapshot costs what changed; a snapshot
// equal to the current one is not kept. Saving after an undo cuts off the redo snapshots. Takes no
// lock: its owner calls it from one thread at a time, and listeners run during the call.
class CIncrementalHistoryManager : public virtual IHistoryManager
{
public:
    // The target is not owned and must outlive the history; without one, SaveState, UpdateState,
    // Undo and Redo do nothing.
    explicit CIncrementalHistoryManager(ISerializable* target);
    CIncrementalHistoryManager(const CIncrementalHistoryManager&) = delete;
    CIncrementalHistoryManager& operator=(const CIncrementalHistoryManager&) = delete;

    bool CanRedo() const override;
    bool CanUndo() const override;
    void Redo() override;
    void Undo() override;
    void SaveState() override;
    void UpdateState() override;
    void Reset() override;
    Core::IEventProvider& GetCanRedoChangedEvent() override;
    Core::IEventProvider& GetCanUndoChangedEvent() override;
    // Resets, with its notifications.
    ~CIncrementalHistoryManager() override;

    // The most snapshots kept (any negative value: no limit, the default); takes effect at the next
    // SaveState, which drops at most the one oldest snapshot.
    void SetMaxDepth(int depth);
    int GetCount() const { return static_cast<int>(m_snapshots.size()); }

private:
    using CSnapshots = std::list<std::unique_ptr<CIncrementalMemDataObject>>;

    bool HasCurrent() const { return m_current != m_snapshots.end(); }
    void DropOldestBeyondDepth();

    CSnapshots m_snapshots;
    // end() when the history is empty.
    CSnapshots::iterator m_current;
    ISerializable* m_target;
    Core::CEventProvider m_canUndoChangedEvent;
    Core::CEventProvider m_canRedoChangedEvent;
    int m_maxDepth = -1;
};

} // namespace Zindel::Serialization
