// NSNotification and the default NSNotificationCenter: observers kept in registration order, delivered
// to outside the center's lock.
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/Foundation/FoundationClasses.h"
#include "platform/Foundation/NSStateClass.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace Zindel::Platform::Foundation
{

namespace
{

// Per-instance state of a notification; the destructor gives back the two references that init or
// a post took.
struct CNotificationState
{
    static constexpr const char* kClassName = "NSNotification";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    // Both retained.
    id name = nil;
    id object = nil;
    ~CNotificationState()
    {
        ZindelSend<void>(name, Sel("release"));
        ZindelSend<void>(object, Sel("release"));
    }
};

// One registration. Entries are shared, so a post's snapshot keeps them alive after removal and
// can still read their removed flag.
struct SObservation
{
    id observer;
    SEL selector;
    // Retained; nil for any name.
    id name;
    // Not retained, compared by identity; nil for any sender.
    id object;
    // Guarded by the center's lock: a removal during a delivery keeps the rest of it from this entry.
    bool removed = false;
};

struct CCenterState
{
    static constexpr const char* kClassName = "NSNotificationCenter";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    // Guards observations and every entry's removed flag; it is never held while an observer is
    // sent a notification.
    std::mutex lock;
    // Kept in registration order; the same observer registered twice has two entries and gets each
    // post twice.
    std::vector<std::shared_ptr<SObservation>> observations;

    // Takes out the entries that match, with the lock held; the caller releases their names.
    std::vector<std::shared_ptr<SObservation>> TakeMatching(id observer, id name, id object)
    {
        std::vector<std::shared_ptr<SObservation>> taken;
        // stable_partition moves the matches to the tail and keeps the rest in order: removing
        // observer A with nil name and object from [A:x, B, A:y] leaves [B] and takes [A:x, A:y].
        auto kept = std::stable_partition(observations.begin(), observations.end(),
                                          [&](const auto& entry)
                                          {
                                              const bool matches =
                                                  entry->observer == observer &&
                                                  (name == nil || SameName(entry->name, name)) &&
                                                  (object == nil || entry->object == object);
                                              return !matches;
                                          });
        taken.assign(kept, observations.end());
        observations.erase(kept, observations.end());
        for (const auto& entry : taken)
        {
            // Marked under the lock, so a post already walking its snapshot skips these entries.
            entry->removed = true;
        }
        return taken;
    }

    // A nil entry name only matches a nil name here; otherwise isEqual: goes to the stored name,
    // so equal strings at different addresses match.
    static bool SameName(id a, id b) { return a == b || (a && ZindelSend<BOOL>(a, Sel("isEqual:"), b)); }
};

// Called after the lock is let go: a release may run a dealloc, and code that re-enters the center
// would block on a std::mutex this thread already holds.
void ReleaseNames(const std::vector<std::shared_ptr<SObservation>>& entries)
{
    for (const auto& entry : entries)
    {
        ZindelSend<void>(entry->name, Sel("release"));
    }
}

id NotificationName(id self, SEL)
{
    const CNotificationState* state = GetState<CNotificationState>(self);
    return state ? state->name : nil;
}

id NotificationObject(id self, SEL)
{
    const CNotificationState* state = GetState<CNotificationState>(self);
    return state ? state->object : nil;
}

id NoUserInfo(id, SEL)
{
    return nil;
}

// The user info is not kept: every notification answers nil for it.
id InitNotification(id self, SEL, id name, id object, id)
{
    // The previous name and object are released first, so a second init does not keep the first
    // pair alive.
    if (CNotificationState* state = GetState<CNotificationState>(self))
    {
        ZindelSend<void>(state->name, Sel("release"));
        ZindelSend<void>(state->object, Sel("release"));
        state->name = ZindelSend<id>(name, Sel("retain"));
        state->object = ZindelSend<id>(object, Sel("retain"));
    }
    return self;
}

void CNotificationState::AddMethods(Class cls)
{
    class_addMethod(cls, Sel("name"), ZindelIMP(&NotificationName), "@@:");
    class_addMethod(cls, Sel("object"), ZindelIMP(&NotificationObject), "@@:");
    class_addMethod(cls, Sel("userInfo"), ZindelIMP(&NoUserInfo), "@@:");
    class_addMethod(cls, Sel("initWithName:object:userInfo:"), ZindelIMP(&InitNotification), "@@:@@@");
}

// A function-local static, so the center is made on the first call and concurrent first calls
// still make only one.
id DefaultCenter(id, SEL)
{
    // Made once and never released, as the process's center is.
    static const id center =
        ZindelSend<id>(ZindelSend<id>(GetStateClass<CCenterState>(), Sel("alloc")), Sel("init"));
    return center;
}

// The name is retained before the lock is taken; the object is kept as a plain pointer for
// identity checks.
void AddObserver(id self, SEL, id observer, SEL selector, id name, id object)
{
    CCenterState* state = GetState<CCenterState>(self);
    if (!state || !observer || !selector)
    {
        return;
    }
    auto entry = std::make_shared<SObservation>(
        SObservation{observer, selector, ZindelSend<id>(name, Sel("retain")), object});
    std::lock_guard<std::mutex> lock(state->lock);
    state->observations.push_back(std::move(entry));
}

void RemoveObserverNameObject(id self, SEL, id observer, id name, id object)
{
    CCenterState* state = GetState<CCenterState>(self);
    if (!state || !observer)
    {
        return;
    }
    std::vector<std::shared_ptr<SObservation>> taken;
    {
        std::lock_guard<std::mutex> lock(state->lock);
        // Entries leave the list under the lock; their names are released only after it is let go.
        taken = state->TakeMatching(observer, name, object);
    }
    ReleaseNames(taken);
}

void RemoveObserver(id self, SEL, id observer)
{
    // Nil name and object match every registration of the observer.
    RemoveObserverNameObject(self, Sel("removeObserver:name:object:"), observer, nil, nil);
}

void PostNotification(id self, SEL, id name, id object)
{
    CCenterState* state = GetState<CCenterState>(self);
    if (!state || !name)
    {
        return;
    }
    std::vector<std::shared_ptr<SObservation>> targets;
    {
        std::lock_guard<std::mutex> lock(state->lock);
        // The snapshot is taken under the lock, so observers added during a delivery wait for the
        // next post.
        for (const auto& entry : state->observations)
        {
            if ((entry->name == nil || CCenterState::SameName(entry->name, name)) &&
                (entry->object == nil || entry->object == object))
            {
                targets.push_back(entry);
            }
        }
    }
    // With no matching observer, no notification object is made.
    if (targets.empty())
    {
        return;
    }
    // Made and released here rather than autoreleased, so that a post without a pool leaves nothing behind.
    const id notification =
        ZindelSend<id>(ZindelSend<id>(GetStateClass<CNotificationState>(), Sel("alloc")), Sel("init"));
    CNotificationState* note = GetState<CNotificationState>(notification);
    // Filled directly rather than through initWithName:object:userInfo:, taking the same two
    // retains.
    note->name = ZindelSend<id>(name, Sel("retain"));
    note->object = ZindelSend<id>(object, Sel("retain"));
    for (const auto& entry : targets)
    {
        {
            // The lock is taken again for each entry to read removed and let go before the send,
            // so an observer may add, remove or post from its handler.
            std::lock_guard<std::mutex> lock(state->lock);
            if (entry->removed)
            {
                continue;
            }
        }
        ZindelSend<void>(entry->observer, entry->selector, notification);
    }
    // An observer that needs the notification after its handler returns must retain it.
    ZindelSend<void>(notification, Sel("release"));
}

void CCenterState::AddMethods(Class cls)
{
    // defaultCenter is a class method, so it goes on the metaclass.
    class_addMethod(object_getClass(reinterpret_cast<id>(cls)), Sel("defaultCenter"),
                    ZindelIMP(&DefaultCenter), "@@:");
    class_addMethod(cls, Sel("addObserver:selector:name:object:"), ZindelIMP(&AddObserver), "v@:@:@@");
    class_addMethod(cls, Sel("removeObserver:"), ZindelIMP(&RemoveObserver), "v@:@");
    class_addMethod(cls, Sel("removeObserver:name:object:"), ZindelIMP(&RemoveObserverNameObject), "v@:@@@");
    class_addMethod(cls, Sel("postNotificationName:object:"), ZindelIMP(&PostNotification), "v@:@@");
}

// Builds both classes during static initialization; defined before the constants below, it runs
// before them.
const bool g_built = (GetStateClass<CNotificationState>(), GetStateClass<CCenterState>(), true);

} // namespace

} // namespace Zindel::Platform::Foundation

// Each made once at load; observers match names with isEqual:, so a string with the same text also
// matches.
const id NSViewFrameDidChangeNotification = ZindelNSStringMakeConstant("NSViewFrameDidChangeNotification");
const id NSWindowDidResizeNotification = ZindelNSStringMakeConstant("NSWindowDidResizeNotification");
const id NSWindowWillCloseNotification = ZindelNSStringMakeConstant("NSWindowWillCloseNotification");
