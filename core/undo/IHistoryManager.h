// The interface of an undo history over snapshots of one object's state.
#pragma once

#include "core/events/IEventProvider.h"

namespace Zindel::Serialization
{

// The can-undo-changed and can-redo-changed listeners are called without argument and ask CanUndo
// or CanRedo themselves.
class IHistoryManager
{
public:
    virtual bool CanRedo() const = 0;
    virtual bool CanUndo() const = 0;
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    // Takes a snapshot of the present state unless nothing changed.
    virtual void SaveState() = 0;
    // Rewrites the current snapshot with the present state without adding a step.
    virtual void UpdateState() = 0;
    virtual void Reset() = 0;
    virtual Core::IEventProvider& GetCanRedoChangedEvent() = 0;
    virtual Core::IEventProvider& GetCanUndoChangedEvent() = 0;
    virtual ~IHistoryManager() = default;
};

} // namespace Zindel::Serialization
