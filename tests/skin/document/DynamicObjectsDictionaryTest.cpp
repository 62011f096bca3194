// The dictionary of dynamic objects: ownership of entries, duplicate ids, change events and iterators.
#include "skin/document/CDynamicObjectsDictionary.h"

#include "core/log/CMemMessageLog.h"
#include "support/ArgListener.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using Zindel::Core::TOwnership;
using Zindel::CoreUtilities::CMemMessageLog;
using Zindel::Runtime::CDynamicObject;
using Zindel::Runtime::IDynamicObject;
using Zindel::SkinEngine::CDynamicObjectsDictionary;
using Zindel::SkinEngine::ISkinDynamicObjectsDictionary;
using ZindelTesting::TArgListener;

namespace
{

// A dynamic object that records its own destruction by name.
class CTracedObject : public CDynamicObject
{
public:
    // The object keeps a reference to the given vector, so the vector must outlive it. Here that
    // is the fixture's destroyed list.
    CTracedObject(std::string name, std::vector<std::string>& destroyed)
        : m_name(std::move(name)), m_destroyed(destroyed)
    {
    }
    // Appending the name on destruction lets a test see which objects were deleted, and in what
    // order.
    ~CTracedObject() override { m_destroyed.push_back(m_name); }

private:
    std::string m_name;
    std::vector<std::string>& m_destroyed;
};

// Creates traced objects and keeps the log and the list of destroyed names shared by the tests.
class DynamicObjectsDictionary : public ::testing::Test
{
protected:
    // The raw pointer returned here belongs to whoever ends up deleting it: the dictionary when it
    // is added with flag 1, otherwise the test.
    CTracedObject* Make(const char* name) { return new CTracedObject(name, destroyed); }

    std::vector<std::string> destroyed;
    CMemMessageLog log;
};

using TEntryListener = TArgListener<ISkinDynamicObjectsDictionary::Entry&>;

} // namespace

// Adds a second object under an id already taken. Four rows vary the ownership flag and whether a
// log is given.
TEST_F(DynamicObjectsDictionary, DuplicateIdIsRefusedLoggedAndTheSecondObjectDeletedWhenOwned)
{
    struct CCase
    {
        const char* name;
        // The flag passed with the second object. 1 lets the dictionary delete it; both 0 and 2
        // leave it undeleted.
        int owned;
        bool withLog;
        bool secondDeleted;
    };
    const CCase cases[] = {
        {"owned with log", 1, true, true},
        {"not owned with log", 0, true, false},
        {"owned without log", 1, false, true},
        {"other flag is not owned", 2, true, false},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        destroyed.clear();
        log.Clear();
        // Holds the second object when the dictionary will not delete it. Its scope is the whole
        // loop body, so it is destroyed only after the final check.
        std::unique_ptr<CTracedObject> unowned;
        {
            CDynamicObjectsDictionary dictionary(c.withLog ? &log : nullptr);
            CTracedObject* first = Make("first");
            // The first object is added with flag 1, so the dictionary deletes it when it goes out
            // of scope.
            ASSERT_TRUE(dictionary.AddObject("gain", first, 1));
            CTracedObject* second = Make("second");
            // Only flag 1 makes the dictionary delete a refused object, so every other flag hands
            // the second object to the unique pointer.
            if (c.owned != 1)
            {
                unowned.reset(second);
            }
            // The duplicate is refused, and the first object stays filed under gain.
            EXPECT_FALSE(dictionary.AddObject("gain", second, c.owned));
            EXPECT_EQ(first, dictionary.GetObject("gain"));
            // A refused owned object is deleted at once, during AddObject, rather than when the
            // dictionary goes away.
            EXPECT_EQ(c.secondDeleted ? std::vector<std::string>{"second"} : std::vector<std::string>{},
                      destroyed);
            if (c.withLog)
            {
                // The refusal logs exactly one message, of type 0.
                ASSERT_EQ(1, log.GetMessageCount());
                EXPECT_EQ(0, log.GetMessages()[0].type);
                EXPECT_STREQ("'gain' : this object identifier already exists, use another identifier.",
                             log.GetMessages()[0].text.GetCString());
            }
            else
            {
                // Without a log the refusal leaves the fixture's log empty.
                EXPECT_EQ(0, log.GetMessageCount());
            }
        }
        // The dictionary has now deleted first. The second object, when unowned, is still alive,
        // so "first" is the last name recorded.
        EXPECT_EQ("first", destroyed.back());
    }
}

// Ids are compared with letter case, so gain and Gain are two entries and GAIN finds neither.
TEST_F(DynamicObjectsDictionary, IdsCompareWithLetterCase)
{
    CDynamicObjectsDictionary dictionary(&log);
    // Stack objects are added with flag 0, so the dictionary never tries to delete them.
    CDynamicObject lower;
    CDynamicObject upper;
    EXPECT_TRUE(dictionary.AddObject("gain", &lower, 0));
    EXPECT_TRUE(dictionary.AddObject("Gain", &upper, 0));
    EXPECT_EQ(&lower, dictionary.GetObject("gain"));
    EXPECT_EQ(&upper, dictionary.GetObject("Gain"));
    EXPECT_EQ(nullptr, dictionary.GetObject("GAIN"));
    EXPECT_EQ(0, log.GetMessageCount());
}

// DetachObject returns the object and writes the flag it was added with. It deletes nothing,
// whether the object was owned or not.
TEST_F(DynamicObjectsDictionary, DetachHandsTheObjectAndItsFlagBack)
{
    for (int owned : {1, 0})
    {
        SCOPED_TRACE(owned);
        destroyed.clear();
        CDynamicObjectsDictionary dictionary;
        // The unique pointer owns the object in both rounds and deletes it at the end of each
        // iteration.
        std::unique_ptr<CTracedObject> object(Make("a"));
        dictionary.AddObject("a", object.get(), owned);
        // -1 is a value the dictionary never stores, so a change shows that DetachObject wrote the
        // flag.
        int flag = -1;
        EXPECT_EQ(object.get(), dictionary.DetachObject("a", &flag));
        EXPECT_EQ(owned, flag);
        EXPECT_EQ(nullptr, dictionary.GetObject("a"));
        EXPECT_TRUE(destroyed.empty());
    }
}

// Null and absent ids find nothing and remove nothing, and null input is refused.
TEST_F(DynamicObjectsDictionary, NullAndAbsentIdsFindNothingAndChangeNothing)
{
    CDynamicObjectsDictionary dictionary(&log);
    dictionary.AddObject("a", Make("a"), 1);
    int flag = -1;
    EXPECT_EQ(nullptr, dictionary.GetObject(nullptr));
    EXPECT_EQ(nullptr, dictionary.DetachObject(nullptr, &flag));
    EXPECT_EQ(nullptr, dictionary.DetachObject("b", &flag));
    // Failed detaches leave the flag as it was.
    EXPECT_EQ(-1, flag);
    dictionary.RemoveObject(nullptr);
    dictionary.RemoveObject("b");
    EXPECT_NE(nullptr, dictionary.GetObject("a"));
    EXPECT_TRUE(destroyed.empty());
    // A null id is refused, yet the object passed with flag 1 is deleted at once.
    EXPECT_FALSE(dictionary.AddObject(nullptr, Make("null"), 1));
    EXPECT_EQ(std::vector<std::string>{"null"}, destroyed);
    EXPECT_EQ(nullptr, dictionary.GetObject(""));
    // A null object is refused, and that refusal reserves nothing: the same id is accepted right
    // after.
    EXPECT_FALSE(dictionary.AddObject("empty", nullptr, 1));
    EXPECT_TRUE(dictionary.AddObject("empty", Make("empty"), 1));
    // None of these refusals writes to the log.
    EXPECT_EQ(0, log.GetMessageCount());
}

// The removed event must arrive while the entry can still be looked up and before an owned object
// is deleted. This is checked once for RemoveObject and once for DetachObject.
TEST_F(DynamicObjectsDictionary, RemovedEventFiresWhileTheEntryIsStillFound)
{
    enum class EWay
    {
        kRemove,
        kDetach
    };
    for (EWay way : {EWay::kRemove, EWay::kDetach})
    {
        SCOPED_TRACE(way == EWay::kRemove ? "remove" : "detach");
        destroyed.clear();
        CDynamicObjectsDictionary dictionary;
        CTracedObject* object = Make("a");
        dictionary.AddObject("a", object, 1);
        std::vector<std::string> seen;
        // Inside the callback the entry still holds the object, GetObject still finds it by id,
        // and nothing has been deleted yet.
        TEntryListener listener(
            [&](ISkinDynamicObjectsDictionary::Entry& entry)
            {
                seen.push_back(entry.id);
                EXPECT_EQ(object, entry.object);
                EXPECT_EQ(object, dictionary.GetObject(entry.id));
                EXPECT_TRUE(destroyed.empty());
            });
        dictionary.GetObjectRemovedEvent().Connect(listener);
        if (way == EWay::kRemove)
        {
            // RemoveObject deletes the owned object after the event.
            dictionary.RemoveObject("a");
            EXPECT_EQ(std::vector<std::string>{"a"}, destroyed);
        }
        else
        {
            int flag = 0;
            // The detached object comes back with flag 1 and is not deleted. The unique pointer
            // deletes it when the else branch ends.
            std::unique_ptr<IDynamicObject> taken(dictionary.DetachObject("a", &flag));
            EXPECT_EQ(1, flag);
            EXPECT_TRUE(destroyed.empty());
        }
        EXPECT_EQ(std::vector<std::string>{"a"}, seen);
        // After either way of removing it, the id finds nothing.
        EXPECT_EQ(nullptr, dictionary.GetObject("a"));
        dictionary.GetObjectRemovedEvent().Disconnect(listener);
    }
}

// The added event carries the dictionary's own copy of the id, not the caller's pointer.
TEST_F(DynamicObjectsDictionary, AddedEventGivesTheDictionarysOwnCopyOfTheId)
{
    CDynamicObjectsDictionary dictionary;
    CDynamicObject object;
    std::string id = "volume";
    const char* seenId = nullptr;
    TEntryListener listener(
        [&](ISkinDynamicObjectsDictionary::Entry& entry)
        {
            seenId = entry.id;
            EXPECT_EQ(&object, dictionary.GetObject(entry.id));
        });
    dictionary.GetObjectAddedEvent().Connect(listener);
    // The id comes from a std::string whose buffer the test changes later.
    dictionary.AddObject(id.c_str(), &object, 0);
    ASSERT_NE(nullptr, seenId);
    // The id in the event lies at another address than the caller's text.
    EXPECT_NE(id.c_str(), seenId);
    id = "changed";
    // Changing the caller's string leaves the dictionary's copy reading volume, and the lookup by
    // that text still works.
    EXPECT_STREQ("volume", seenId);
    EXPECT_EQ(&object, dictionary.GetObject("volume"));
    dictionary.GetObjectAddedEvent().Disconnect(listener);
}

// Clear and the destructor both delete owned entries, skip unowned ones, and never fire the
// removed event.
TEST_F(DynamicObjectsDictionary, ClearAndDestructorDeleteOwnedObjectsWithoutEvents)
{
    CDynamicObject kept;
    int removals = 0;
    TEntryListener listener([&](ISkinDynamicObjectsDictionary::Entry&) { ++removals; });
    {
        CDynamicObjectsDictionary dictionary;
        dictionary.GetObjectRemovedEvent().Connect(listener);
        dictionary.AddObject("a", Make("a"), 1);
        dictionary.AddObject("kept", &kept, 0);
        dictionary.Clear();
        EXPECT_EQ(std::vector<std::string>{"a"}, destroyed);
        EXPECT_EQ(nullptr, dictionary.GetObject("a"));
        dictionary.AddObject("b", Make("b"), 1);
        // kept can be added again under the same id only because Clear emptied the dictionary.
        dictionary.AddObject("kept", &kept, 0);
    }
    // a was deleted by Clear and b by the destructor. kept, added with flag 0, was never deleted.
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), destroyed);
    // Neither Clear nor the destructor reaches the removed-event listener.
    EXPECT_EQ(0, removals);
}

// Iterators over objects, over objects for change, and over ids are walked together over 40
// entries.
TEST_F(DynamicObjectsDictionary, IteratorsStartAtTheEndAndWalkObjectsAndIdsInStep)
{
    CDynamicObjectsDictionary dictionary;
    {
        std::unique_ptr<Zindel::Containers::TIConstIterator<IDynamicObject>> objects(
            dictionary.CreateConstIterator());
        // A new iterator reports the end until First is called. On an empty dictionary First
        // leaves it at the end, and GetCurrent gives null.
        EXPECT_TRUE(objects->IsEnd());
        objects->First();
        EXPECT_TRUE(objects->IsEnd());
        EXPECT_EQ(nullptr, objects->GetCurrent());
    }
    // The walk order is not checked. Each object is matched to the id read in the same step,
    // through this map.
    std::map<std::string, CDynamicObject*> expected;
    CDynamicObject storage[40];
    for (int i = 0; i < 40; ++i)
    {
        const std::string id = "object" + std::to_string(i);
        expected[id] = &storage[i];
        dictionary.AddObject(id.c_str(), &storage[i], 0);
    }
    std::unique_ptr<Zindel::Containers::TIConstIterator<IDynamicObject>> objects(
        dictionary.CreateConstIterator());
    std::unique_ptr<Zindel::Containers::TIIterator<IDynamicObject>> mutableObjects(
        dictionary.CreateIterator());
    std::unique_ptr<Zindel::Containers::TIConstValueIterator<const char*>> ids(dictionary.CreateIdIterator());
    EXPECT_TRUE(ids->IsEnd());
    EXPECT_TRUE(mutableObjects->IsEnd());
    // All three iterators advance together, so the id and the object at each step belong to one
    // entry.
    int walked = 0;
    for (objects->First(), mutableObjects->First(), ids->First(); !objects->IsEnd();
         objects->Next(), mutableObjects->Next(), ids->Next())
    {
        ASSERT_FALSE(ids->IsEnd());
        ASSERT_FALSE(mutableObjects->IsEnd());
        EXPECT_EQ(expected.at(ids->GetValue()), objects->GetCurrent());
        EXPECT_EQ(objects->GetCurrent(), mutableObjects->GetCurrent());
        ++walked;
    }
    EXPECT_TRUE(ids->IsEnd());
    EXPECT_TRUE(mutableObjects->IsEnd());
    EXPECT_EQ(40, walked);
    // Next past the end stays at the end, and Reset also leaves the iterator at the end; only
    // First restarts the walk.
    objects->Next();
    EXPECT_TRUE(objects->IsEnd());
    objects->Reset();
    EXPECT_TRUE(objects->IsEnd());
    objects->First();
    EXPECT_FALSE(objects->IsEnd());
}

// Every CDynamicObject shares one type info with a fixed name and class id. Members are found by
// their exact name.
TEST(DynamicObject, ReportsItsTypeAndFindsMembersByExactName)
{
    CDynamicObject object;
    ASSERT_NE(nullptr, object.GetTypeInfo());
    EXPECT_STREQ("CDynamicObject", object.GetTypeInfo()->GetName());
    EXPECT_STREQ("{333790A5-1B99-4191-9302-B44A3503D4E4}", object.GetTypeInfo()->GetClassId());
    EXPECT_EQ(object.GetTypeInfo(), CDynamicObject().GetTypeInfo());

    int value = 0;
    // AddMember takes the ownership wrapper. Flag 0 leaves the int it points to undeleted.
    EXPECT_TRUE(object.AddMember(new TOwnership<int>(&value, 0), "{AAAA}"));
    EXPECT_EQ(&value, object.GetMember("{AAAA}"));
    EXPECT_EQ(&value, static_cast<const CDynamicObject&>(object).GetMember("{AAAA}"));
    // Names compare with letter case, and a null name finds nothing.
    EXPECT_EQ(nullptr, object.GetMember("{aaaa}"));
    EXPECT_EQ(nullptr, object.GetMember(nullptr));
}

// A refused member is destroyed at once, along with what it owns. Accepted members are destroyed
// with the object.
TEST(DynamicObject, SecondMemberOfOneNameIsRefusedAndDestroyed)
{
    struct CCounted
    {
        // Counts its own destruction in the given counter.
        explicit CCounted(int& count) : destroyed(count) {}
        ~CCounted() { ++destroyed; }
        int& destroyed;
    };
    int destroyedCount = 0;
    int first = 1;
    {
        CDynamicObject object;
        EXPECT_TRUE(object.AddMember(new TOwnership<int>(&first, 0), "{A}"));
        // The name {A} is taken, so the wrapper is refused and destroyed. Its flag 1 takes the
        // CCounted with it, and the count becomes 1.
        EXPECT_FALSE(object.AddMember(new TOwnership<CCounted>(new CCounted(destroyedCount), 1), "{A}"));
        EXPECT_EQ(1, destroyedCount);
        EXPECT_EQ(&first, object.GetMember("{A}"));
        // Accepted under {B}; this one is destroyed only when the object goes away, making the
        // final count 3.
        EXPECT_TRUE(object.AddMember(new TOwnership<CCounted>(new CCounted(destroyedCount), 1), "{B}"));
        // A member without a name could never be found: it is refused and destroyed too.
        EXPECT_FALSE(object.AddMember(new TOwnership<CCounted>(new CCounted(destroyedCount), 1), nullptr));
        EXPECT_EQ(2, destroyedCount);
        // Names compare by their text, not by where the text lies.
        const std::string copy = "{B}";
        EXPECT_NE(nullptr, object.GetMember(copy.c_str()));
    }
    // The object destroys its members; an owning member takes what it holds along.
    EXPECT_EQ(3, destroyedCount);
    // The wrapper for first has flag 0, so destroying the object left the int untouched.
    EXPECT_EQ(1, first);
}

// AddReference files the pointer converted to the interface named by its template argument.
// GetMember hands back that converted pointer.
TEST(DynamicObject, ReferencesGiveTheInterfaceTheyWereFiledAsBesideHeldMembers)
{
    // Two bases, so the second interface lies at another address than the object.
    struct IFirst
    {
        virtual ~IFirst() = default;
        int first = 1;
    };
    struct ISecond
    {
        virtual ~ISecond() = default;
        int second = 2;
    };
    // CBoth has two bases, so its ISecond part lies at another address than the whole object.
    struct CBoth : IFirst, ISecond
    {
    };
    CBoth both;
    int held = 0;
    CDynamicObject object;
    EXPECT_TRUE(object.AddReference<ISecond>(&both, "{S}"));
    EXPECT_TRUE(object.AddReference<const IFirst>(&both, "{F}"));
    EXPECT_TRUE(object.AddMember(new TOwnership<int>(&held, 0), "{H}"));
    // A reference is refused for a name already taken and for a null name, just like a held
    // member.
    EXPECT_FALSE(object.AddReference<IFirst>(&both, "{S}"));
    EXPECT_FALSE(object.AddReference<IFirst>(&both, nullptr));

    EXPECT_EQ(static_cast<ISecond*>(&both), object.GetMember("{S}"));
    EXPECT_EQ(static_cast<const IFirst*>(&both), static_cast<const CDynamicObject&>(object).GetMember("{F}"));
    EXPECT_EQ(&held, object.GetMember("{H}"));
    // Reading through the returned pointer finds ISecond's field, which shows it points at that
    // base and not at the start of both.
    EXPECT_EQ(2, static_cast<ISecond*>(object.GetMember("{S}"))->second);
}
