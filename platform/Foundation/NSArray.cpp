// NSArray and NSMutableArray: ordered lists of retained objects.
#include "platform/Foundation/FoundationClasses.h"
#include "platform/Foundation/NSStateClass.h"

#include <vector>

namespace Zindel::Platform::Foundation
{

namespace
{

// Per-instance state of NSArray: each slot holds one reference, taken when the element goes in and
// given back when it leaves or when the state is destroyed.
struct CArrayState
{
    static constexpr const char* kClassName = "NSArray";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CArrayState() = default;
    CArrayState(const CArrayState&) = delete;
    CArrayState& operator=(const CArrayState&) = delete;
    ~CArrayState()
    {
        // Moved out first: a release may run a dealloc that reads the array.
        const std::vector<id> held = std::move(elements);
        // A moved-from vector is only valid, not promised empty; clearing it makes a dealloc that
        // reads this array find no elements.
        elements.clear();
        for (const id element : held)
        {
            CFRelease(element);
        }
    }

    // The same object may sit in several slots and is then retained once per slot, so [a, a] holds
    // two references to a.
    std::vector<id> elements;
};

// The mutable subclass keeps its elements in the NSArray state; it only adds methods.
struct CMutableArrayState
{
    static constexpr const char* kClassName = "NSMutableArray";
    // With NSArray as superclass, count, objectAtIndex: and the other reading methods answer on
    // mutable arrays too.
    static constexpr const char* kSuperclassName = "NSArray";
    static void AddMethods(Class cls);
};

// Null when self carries no array state, which every method below turns into its empty answer: 0,
// nil, NSNotFound or nothing done.
std::vector<id>* ElementsOf(id self)
{
    CArrayState* state = GetState<CArrayState>(self);
    return state != nullptr ? &state->elements : nullptr;
}

// Identity is checked first, so an object always equals itself; otherwise isEqual: goes to the
// element, so an NSNumber 2 in the array matches 2.0.
bool Equal(id a, id b)
{
    return a == b || ZindelSend<BOOL>(a, Sel("isEqual:"), b) == YES;
}

// The array is made from cls, the receiver, so +array sent to NSMutableArray gives a mutable one.
id EmptyArray(id cls, SEL)
{
    return NewAutoreleased(cls);
}

// A nil object gives an empty array rather than nil; otherwise the array takes its own retain on
// the object.
id ArrayWithObject(id cls, SEL, id object)
{
    const id array = NewAutoreleased(cls);
    std::vector<id>* elements = ElementsOf(array);
    if (elements != nullptr && object != nullptr)
    {
        CFRetain(object);
        elements->push_back(object);
    }
    return array;
}

NSUInteger Count(id self, SEL)
{
    const std::vector<id>* elements = ElementsOf(self);
    return elements != nullptr ? elements->size() : 0;
}

// The element is handed back without a retain; it stays valid only while the array holds it.
id ObjectAtIndex(id self, SEL, NSUInteger index)
{
    const std::vector<id>* elements = ElementsOf(self);
    return elements != nullptr && index < elements->size() ? (*elements)[index] : nil;
}

// A linear scan from the front: in [a, b, a], asking for a answers 0.
NSUInteger IndexOfObject(id self, SEL, id object)
{
    const std::vector<id>* elements = ElementsOf(self);
    if (elements != nullptr && object != nullptr)
    {
        for (size_t i = 0; i < elements->size(); ++i)
        {
            if (Equal((*elements)[i], object))
            {
                return i;
            }
        }
    }
    return static_cast<NSUInteger>(NSNotFound);
}

BOOL ContainsObject(id self, SEL op, id object)
{
    return IndexOfObject(self, op, object) != static_cast<NSUInteger>(NSNotFound) ? YES : NO;
}

// An index equal to count appends: with three elements, index 3 adds at the end and index 4 is
// ignored.
void InsertObjectAtIndex(id self, SEL, id object, NSUInteger index)
{
    std::vector<id>* elements = ElementsOf(self);
    if (elements == nullptr || object == nullptr || index > elements->size())
    {
        return;
    }
    CFRetain(object);
    elements->insert(elements->begin() + static_cast<long>(index), object);
}

id InitWithCapacity(id self, SEL, NSUInteger)
{
    return self;
}

void AddObject(id self, SEL op, id object)
{
    InsertObjectAtIndex(self, op, object, Count(self, op));
}

void RemoveObjectAtIndex(id self, SEL, NSUInteger index)
{
    std::vector<id>* elements = ElementsOf(self);
    if (elements == nullptr || index >= elements->size())
    {
        return;
    }
    const id removed = (*elements)[index];
    // Erased before released, so a dealloc run by the release sees the array without it.
    elements->erase(elements->begin() + static_cast<long>(index));
    CFRelease(removed);
}

void RemoveObject(id self, SEL, id object)
{
    std::vector<id>* elements = ElementsOf(self);
    if (elements == nullptr || object == nullptr)
    {
        return;
    }
    // The object may be held only by this array: it is kept until the comparisons are done.
    CFRetain(object);
    std::vector<id> removed;
    std::vector<id> kept;
    for (const id element : *elements)
    {
        (Equal(element, object) ? removed : kept).push_back(element);
    }
    // One pass keeps the survivors in order, swapped in before any release so deallocs see the
    // final array: [a, b, a] minus a leaves [b] and releases a twice.
    elements->swap(kept);
    for (const id element : removed)
    {
        CFRelease(element);
    }
    CFRelease(object);
}

// Class methods go on the metaclass; Q is the encoding used for NSUInteger and c for BOOL.
void CArrayState::AddMethods(Class cls)
{
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, Sel("array"), ZindelIMP(&EmptyArray), "@@:");
    class_addMethod(meta, Sel("arrayWithObject:"), ZindelIMP(&ArrayWithObject), "@@:@");
    class_addMethod(cls, Sel("count"), ZindelIMP(&Count), "Q@:");
    class_addMethod(cls, Sel("objectAtIndex:"), ZindelIMP(&ObjectAtIndex), "@@:Q");
    class_addMethod(cls, Sel("indexOfObject:"), ZindelIMP(&IndexOfObject), "Q@:@");
    class_addMethod(cls, Sel("containsObject:"), ZindelIMP(&ContainsObject), "c@:@");
}

void CMutableArrayState::AddMethods(Class cls)
{
    class_addMethod(cls, Sel("initWithCapacity:"), ZindelIMP(&InitWithCapacity), "@@:Q");
    class_addMethod(cls, Sel("addObject:"), ZindelIMP(&AddObject), "v@:@");
    class_addMethod(cls, Sel("insertObject:atIndex:"), ZindelIMP(&InsertObjectAtIndex), "v@:@Q");
    class_addMethod(cls, Sel("removeObjectAtIndex:"), ZindelIMP(&RemoveObjectAtIndex), "v@:Q");
    class_addMethod(cls, Sel("removeObject:"), ZindelIMP(&RemoveObject), "v@:@");
}

} // namespace

void BuildArrayClasses()
{
    GetStateClass<CArrayState>();
    GetStateClass<CMutableArrayState>();
}

} // namespace Zindel::Platform::Foundation
