// Tests of the undo history: what a snapshot shares, when one is kept, depth, and its events.
#include "support/Listener.h"

#include "core/undo/CIncrementalHistoryManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace
{

using Zindel::Core::ICommand;
using Zindel::Serialization::CIncrementalHistoryManager;
using Zindel::Serialization::CIncrementalMemDataObject;
using Zindel::Serialization::IDeSerialize;
using Zindel::Serialization::IReadDataStream;
using Zindel::Serialization::ISerializable;
using Zindel::Serialization::IWriteDataStream;

// Counts every CSharedValue alive in the process, so the tests compare counts taken before and
// after an action rather than absolute values.
int LiveCells()
{
    return CIncrementalMemDataObject::CSharedValue::GetLiveCount();
}

// A state of named floats and one nested group of named floats.
class CState : public ISerializable
{
public:
    // The loop puts the new write before && so every value is written even after an earlier write
    // fails. The group goes in as one nested object, and only when it has entries.
    bool Serialize(IWriteDataStream& stream) const override
    {
        bool written = true;
        for (const auto& [name, value] : values)
        {
            written = stream.WriteFloat(name.c_str(), value) && written;
        }
        if (!group.empty())
        {
            // const_cast is needed because CGroup holds a non-const reference to its owner, which
            // it also uses for reading; Serialize only reads through it.
            written = stream.WriteObject("group", CGroup{const_cast<CState&>(*this)}) && written;
        }
        return written;
    }

    // Each call is counted in reads so tests can tell whether Undo or Redo read the state back.
    // Only names already present in values and group are read; none are added.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        ++reads;
        bool read = true;
        for (auto& [name, value] : values)
        {
            read = stream.ReadFloat(name.c_str(), value) && read;
        }
        if (!group.empty())
        {
            CGroup reader{*this};
            read = stream.ReadObject("group", reader) && read;
        }
        return read;
    }

    std::map<std::string, float> values;
    std::map<std::string, float> group;
    int reads = 0;

private:
    // Adapts the owner's group map to ISerializable so the map can be written and read as one
    // nested object.
    struct CGroup : ISerializable
    {
        explicit CGroup(CState& state) : owner(state) {}
        bool Serialize(IWriteDataStream& stream) const override
        {
            for (const auto& [name, value] : owner.group)
            {
                stream.WriteFloat(name.c_str(), value);
            }
            return true;
        }
        bool DeSerialize(const IReadDataStream& stream) override
        {
            for (auto& [name, value] : owner.group)
            {
                stream.ReadFloat(name.c_str(), value);
            }
            return true;
        }
        CState& owner;
    };
};

using ZindelTesting::CListener;

// A history over a state "a" with a log of its events: "U" for can-undo-changed and "R" for
// can-redo-changed, each with the answer the listener gets from the history.
class HistoryFixture : public ::testing::Test
{
protected:
    // Before any snapshot the state holds one value, "a" = 0, and the two logging listeners are
    // connected.
    HistoryFixture()
    {
        state.values["a"] = 0;
        history.GetCanUndoChangedEvent().Connect(m_undoListener);
        history.GetCanRedoChangedEvent().Connect(m_redoListener);
    }

    // Sets "a" and saves.
    void Save(float a)
    {
        state.values["a"] = a;
        history.SaveState();
    }

    float A() const { return state.values.at("a"); }

    // Takes and clears the event log.
    std::string Events() { return std::exchange(m_events, ""); }

    CState state;

private:
    // Built before the history and destroyed after it, since destroying the history notifies them.
    std::string m_events;
    // Each listener asks the history while the notification runs, so the log records the answer
    // after the change, e.g. "U1" once a second snapshot exists.
    CListener m_undoListener{[this] { m_events += history.CanUndo() ? "U1" : "U0"; }};
    CListener m_redoListener{[this] { m_events += history.CanRedo() ? "R1" : "R0"; }};

protected:
    // Declared after state, so state is built before the history receives its address.
    CIncrementalHistoryManager history{&state};
};

TEST_F(HistoryFixture, SavingAnUnchangedStateKeepsOneSnapshotAndSendsNothing)
{
    // The first save stores a snapshot without an event because there is nothing to undo to yet.
    // The second finds the state unchanged and adds nothing.
    Save(1);
    Save(1);
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(Events(), "");
}

TEST_F(HistoryFixture, UndoReadsThePreviousStateThenTellsUndoThenRedo)
{
    Save(1);
    EXPECT_EQ(Events(), "");
    Save(2);
    EXPECT_EQ(Events(), "U1");

    float seenByListener = 0;
    // The probe reads "a" during the can-undo-changed notification, showing the state was already
    // read back when that event fires.
    CListener probe([&] { seenByListener = A(); });
    history.GetCanUndoChangedEvent().Connect(probe);
    history.Undo();

    EXPECT_EQ(A(), 1);
    EXPECT_EQ(seenByListener, 1);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());
    // Undo reads the state first, then sends can-undo-changed before can-redo-changed. Redo sends
    // them in the reverse order.
    EXPECT_EQ(Events(), "U0R1");

    history.GetCanUndoChangedEvent().Disconnect(probe);
    history.Redo();
    EXPECT_EQ(A(), 2);
    EXPECT_EQ(Events(), "R0U1");
}

TEST_F(HistoryFixture, UndoAtTheOldestAndRedoAtTheNewestDoNothing)
{
    Save(1);
    Save(2);
    Events();
    const int reads = state.reads;
    // Redo at the newest snapshot and the second Undo at the oldest neither read the state nor
    // notify. Only the single real Undo adds one read and "U0R1".
    history.Redo();
    history.Undo();
    history.Undo();
    EXPECT_EQ(state.reads, reads + 1);
    EXPECT_EQ(Events(), "U0R1");
}

TEST_F(HistoryFixture, SavingTheRestoredStateAfterUndoKeepsTheRedoSnapshot)
{
    Save(1);
    Save(2);
    history.Undo();
    Events();

    // After Undo the state equals the current snapshot, so this save finds nothing new and the
    // snapshot of 2 stays redoable.
    history.SaveState();

    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_EQ(Events(), "");
}

TEST_F(HistoryFixture, SavingAChangeAfterUndoCutsOffTheRedoSnapshots)
{
    Save(1);
    Save(2);
    history.Undo();
    Events();

    // A changed save after Undo replaces the snapshot of 2 with one of 3, so the count stays 2,
    // undo becomes possible and redo is lost.
    Save(3);

    EXPECT_EQ(Events(), "U1R0");
    EXPECT_EQ(history.GetCount(), 2);
    history.Undo();
    EXPECT_EQ(A(), 1);
    history.Redo();
    EXPECT_EQ(A(), 3);
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(HistoryFixture, DepthLimitDropsTheOldestSnapshot)
{
    // With depth 2, saving 3 drops the snapshot of 1 and keeps those of 2 and 3, so one Undo
    // reaches the oldest that is left.
    history.SetMaxDepth(2);
    Save(1);
    Save(2);
    Save(3);

    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_TRUE(history.CanUndo());
    history.Undo();
    EXPECT_EQ(A(), 2);
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(HistoryFixture, DepthZeroKeepsNothing)
{
    const int cells = LiveCells();
    // At depth 0 no snapshot is kept, no event is sent, and the saves leave no shared cells alive.
    history.SetMaxDepth(0);
    Save(1);
    Save(2);

    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(Events(), "");
    EXPECT_EQ(LiveCells(), cells);
}

TEST_F(HistoryFixture, StatesThatChangeNothingAreNotSaved)
{
    state.values["b"] = 1;
    Save(1);

    // The first snapshot holds "a" and "b". After "b" is erased the state writes only "a", which
    // matches, so nothing is saved.
    state.values.erase("b");
    history.SaveState();
    EXPECT_EQ(history.GetCount(), 1) << "a dropped value is not a change";

    state.values["a"] = std::nanf("");
    history.SaveState();
    EXPECT_EQ(history.GetCount(), 1) << "a NaN compares equal to any float";
    EXPECT_EQ(Events(), "");
}

TEST_F(HistoryFixture, UpdateStateRewritesTheCurrentSnapshotWithoutAStep)
{
    // On an empty history UpdateState saves a first snapshot. Later, after undoing 3, it rewrites
    // the current snapshot (of 2) to 20 without events or a new step, so Redo still reaches 3 and
    // undoing from there returns 20.
    history.UpdateState();
    EXPECT_EQ(history.GetCount(), 1) << "an empty history saves";

    Save(2);
    Save(3);
    history.Undo();
    Events();
    state.values["a"] = 20;
    history.UpdateState();

    EXPECT_EQ(Events(), "");
    EXPECT_EQ(history.GetCount(), 3);
    EXPECT_TRUE(history.CanRedo());
    history.Redo();
    EXPECT_EQ(A(), 3);
    history.Undo();
    EXPECT_EQ(A(), 20);
}

TEST_F(HistoryFixture, ResetTellsRedoThenUndoWhenEachWasPossible)
{
    // Resetting an empty history sends nothing. With both undo and redo possible (three saves, one
    // undo) it sends can-redo-changed before can-undo-changed and empties the history.
    history.Reset();
    EXPECT_EQ(Events(), "");

    Save(1);
    Save(2);
    Save(3);
    history.Undo();
    Events();
    history.Reset();

    EXPECT_EQ(Events(), "R0U0");
    EXPECT_EQ(history.GetCount(), 0);
}

TEST(History, DestructionResetsWithItsNotifications)
{
    CState state;
    state.values["a"] = 1;
    int notified = 0;
    // The listener is declared outside the inner scope so it outlives the history that notifies it
    // on destruction.
    CListener listener([&] { ++notified; });
    {
        CIncrementalHistoryManager history(&state);
        history.GetCanUndoChangedEvent().Connect(listener);
        history.SaveState();
        state.values["a"] = 2;
        history.SaveState();
        EXPECT_EQ(notified, 1);
    }
    // The second notification comes from the destructor, which resets a history that could undo.
    EXPECT_EQ(notified, 2);
}

TEST(History, WithoutTargetNothingHappens)
{
    // With a null target every call does nothing and no snapshot is stored.
    CIncrementalHistoryManager history(nullptr);
    history.SaveState();
    history.UpdateState();
    history.Undo();
    history.Redo();
    EXPECT_EQ(history.GetCount(), 0);
}

// The shared value cells: a snapshot costs the cells of what changed.
class SharingFixture : public HistoryFixture
{
protected:
    // Adds values "b" to "e" and a group "x", "y", "z", and then records the live cell count, so
    // NewCells counts only what the saves make.
    SharingFixture()
    {
        for (const char* name : {"b", "c", "d", "e"})
        {
            state.values[name] = 1;
        }
        for (const char* name : {"x", "y", "z"})
        {
            state.group[name] = 1;
        }
        m_cells = LiveCells();
    }

    // The cells made since the last call.
    int NewCells() { return LiveCells() - std::exchange(m_cells, LiveCells()); }

private:
    int m_cells = 0;
};

TEST_F(SharingFixture, ASnapshotAddsCellsOnlyForWhatChanged)
{
    Save(1);
    // Further notes: the second save changes only "a", so one new cell.
    EXPECT_EQ(NewCells(), 5 + 1 + 3) << "five values, the group and its three values";

    Save(2);
    EXPECT_EQ(NewCells(), 1) << "the unchanged group is shared whole";

    state.group["y"] = 5;
    history.SaveState();
    // Changing "y" makes a new group cell and a new "y" cell, while "x" and "z" are shared. A save
    // with nothing changed then costs no cells.
    EXPECT_EQ(NewCells(), 2) << "a new group sharing two of its values, and y";

    history.SaveState();
    EXPECT_EQ(NewCells(), 0);
}

TEST_F(SharingFixture, CellsLiveWhileASnapshotRefersToThem)
{
    history.SetMaxDepth(2);
    Save(1);
    Save(2);
    Save(3);
    // Saves of 1, 2 and 3 make 9, 1 and 1 cells. Dropping the snapshot of 1 frees only its "a",
    // since its other cells are shared with the later snapshots: 9 + 1 + 1 - 1 = 10.
    EXPECT_EQ(NewCells(), 9 + 1 + 1 - 1) << "dropping the oldest freed only its own a";

    history.Undo();
    state.values["a"] = 4;
    history.SaveState();
    EXPECT_EQ(NewCells(), 0) << "the cut-off snapshot's a went, the new one's came";

    history.Reset();
    // Reset frees all ten cells still held.
    EXPECT_EQ(NewCells(), -10);
}

TEST_F(SharingFixture, UndoAndRedoRestoreNestedValues)
{
    Save(1);
    state.group["x"] = 7;
    history.SaveState();
    // Setting "x" to 0 after the last save shows that Undo overwrites a nested value from the
    // snapshot.
    state.group["x"] = 0;

    history.Undo();
    EXPECT_EQ(state.group["x"], 1);
    history.Redo();
    EXPECT_EQ(state.group["x"], 7);
}

// Snapshot reads and writes outside a history.
TEST(IncrementalSnapshot, ReadsEveryKindBackAndFailsForAnotherKind)
{
    CIncrementalMemDataObject snapshot;
    const unsigned char bytes[] = {9, 8, 7};
    EXPECT_TRUE(snapshot.WriteBool("b", true));
    EXPECT_TRUE(snapshot.WriteInt("i", -3));
    EXPECT_TRUE(snapshot.WriteDouble("d", 0.25));
    EXPECT_TRUE(snapshot.WriteString("s", "text"));
    EXPECT_TRUE(snapshot.WriteString("null", nullptr));
    EXPECT_TRUE(snapshot.WriteData("data", bytes, 3));
    // WriteData refuses a null block with a nonzero size and a negative size. A null string is
    // stored and read back as a null pointer.
    EXPECT_FALSE(snapshot.WriteData("data", nullptr, 3));
    EXPECT_FALSE(snapshot.WriteData("data", bytes, -1));

    bool b = false;
    int i = 0;
    double d = 0;
    float f = 0;
    char* text = nullptr;
    unsigned char* data = nullptr;
    int size = 0;
    EXPECT_TRUE(snapshot.ReadBool("b", b) && b);
    EXPECT_TRUE(snapshot.ReadInt("i", i));
    EXPECT_EQ(i, -3);
    EXPECT_TRUE(snapshot.ReadDouble("d", d));
    EXPECT_EQ(d, 0.25);
    // Reads check the stored kind: "i" holds an int, so ReadFloat fails.
    EXPECT_FALSE(snapshot.ReadFloat("i", f));
    EXPECT_FALSE(snapshot.ReadInt("missing", i));
    ASSERT_TRUE(snapshot.ReadString("s", text));
    // ReadString and ReadData return new arrays that the test takes ownership of.
    EXPECT_STREQ(std::unique_ptr<char[]>(text).get(), "text");
    EXPECT_TRUE(snapshot.ReadString("null", text));
    EXPECT_EQ(text, nullptr);
    ASSERT_TRUE(snapshot.ReadData("data", data, size));
    const std::unique_ptr<unsigned char[]> owned(data);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(data[2], 7);
    EXPECT_TRUE(snapshot.RemoveValue("data"));
    EXPECT_FALSE(snapshot.HasValue("data"));
}

TEST(IncrementalSnapshot, IdenticalFlagFollowsEveryWriteAgainstTheBase)
{
    CIncrementalMemDataObject base;
    base.WriteString("s", "same");
    base.WriteData("empty", nullptr, 0);

    CIncrementalMemDataObject snapshot(&base);
    // The flag stays true while each write equals the base's value under the same name and kind.
    // Another kind under that name, or a name the base lacks, clears it. ResetIdenticalFlag sets
    // it true again only when a base is present; with none it is false.
    EXPECT_TRUE(snapshot.IsIdenticalToBase());
    snapshot.WriteString("s", "same");
    snapshot.WriteData("empty", nullptr, 0);
    EXPECT_TRUE(snapshot.IsIdenticalToBase());
    snapshot.WriteInt("s", 1);
    EXPECT_FALSE(snapshot.IsIdenticalToBase()) << "another kind under the same name";

    snapshot.ResetIdenticalFlag();
    EXPECT_TRUE(snapshot.IsIdenticalToBase());
    snapshot.WriteBool("new", false);
    EXPECT_FALSE(snapshot.IsIdenticalToBase()) << "a value the base does not have";

    snapshot.SetBase(nullptr);
    snapshot.ResetIdenticalFlag();
    EXPECT_FALSE(snapshot.IsIdenticalToBase());
}

} // namespace
