// Tests of the Objective-C run-time stand-in: class pairs, methods, instance variables, isa swaps, typed
// sends to objects and to super, the root class and its reference counting.
#include "platform/CoreFoundation/CFBase.h"
#include "platform/Quartz/CGGeometry.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"
#include "support/CFHolder.h"
#include "support/ObjCClasses.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using ZindelTesting::CObjCClasses;
using ZindelTesting::TCFHolder;

namespace
{

using ZindelTesting::Sel;

using CObject = TCFHolder<id>;

// Looks the root class up by name each time; every class these tests make descends from it.
Class Root()
{
    return objc_getClass("NSObject");
}

// Implementations take the receiver and selector first; ZindelIMP turns them into the IMP values
// that class_addMethod accepts.
int Answer42(id, SEL)
{
    return 42;
}

int Answer7(id, SEL)
{
    return 7;
}

double Scale(id, SEL, double value, int factor)
{
    return value * factor;
}

CGPoint Mirror(id, SEL, CGPoint point)
{
    return CGPoint{-point.x, point.y * 2};
}

// The object that dealloc ran for, and how often, from the overriding dealloc below.
std::atomic<int> g_deallocs{0};

// Counts the dealloc, then sends dealloc on to the superclass of the object's class so the root's
// dealloc still runs. The reference-counting test expects the live-object count to return to its
// start, which depends on this.
void CountAtomicDealloc(id self, SEL op)
{
    ++g_deallocs;
    // Built from the object's current class, so the send skips this very method.
    const objc_super super{self, class_getSuperclass(object_getClass(self))};
    ZindelSendSuper<void>(&super, op);
}

} // namespace

TEST(ObjCRuntime, AllocateRefusesANameInUseWhetherRegisteredOrStillBeingBuilt)
{
    CObjCClasses classes;
    // The class stays unregistered; its name is read back so the same name can be tried again.
    const Class building = classes.Allocate(Root());
    ASSERT_NE(building, nullptr);
    const std::string name = class_getName(building);
    // The name is taken from the moment the pair is allocated, yet lookup by name fails until
    // registration.
    EXPECT_EQ(objc_allocateClassPair(Root(), name.c_str(), 0), nullptr);
    EXPECT_EQ(objc_getClass(name.c_str()), nullptr) << "a class being built is not found";

    objc_registerClassPair(building);
    EXPECT_EQ(objc_getClass(name.c_str()), building);
    EXPECT_EQ(objc_allocateClassPair(Root(), name.c_str(), 0), nullptr);
    // The root's own name is taken as well.
    EXPECT_EQ(objc_allocateClassPair(nullptr, "NSObject", 0), nullptr);
}

TEST(ObjCRuntime, DisposingAClassFreesItsNameForAnotherClass)
{
    // A unique name keeps this test clear of classes made elsewhere; the loop shows one name being
    // allocated, registered and disposed of twice in a row.
    const std::string name = CObjCClasses::UniqueName("Disposed");
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        const Class cls = objc_allocateClassPair(Root(), name.c_str(), 0);
        ASSERT_NE(cls, nullptr);
        objc_registerClassPair(cls);
        EXPECT_STREQ(class_getName(cls), name.c_str());
        objc_disposeClassPair(cls);
        EXPECT_EQ(objc_getClass(name.c_str()), nullptr);
    }
    // Never registered: disposed of too.
    const Class abandoned = objc_allocateClassPair(Root(), name.c_str(), 0);
    ASSERT_NE(abandoned, nullptr);
    // Disposing of a class that was never registered also frees its name, so the next allocation
    // succeeds.
    objc_disposeClassPair(abandoned);
    EXPECT_NE(objc_allocateClassPair(Root(), name.c_str(), 0), nullptr);
    objc_disposeClassPair(objc_getClass(name.c_str()));
}

TEST(ObjCRuntime, AClassWithLiveInstancesOrSubclassesIsNotDisposedOf)
{
    CObjCClasses classes;
    const Class base = classes.Make(Root(), "Base");
    const std::string baseName = class_getName(base);
    {
        CObject instance(class_createInstance(base, 0));
        // The live instance keeps the class: disposal is ignored, and lookup still finds it.
        objc_disposeClassPair(base);
        EXPECT_EQ(objc_getClass(baseName.c_str()), base);
        EXPECT_STREQ(object_getClassName(instance), baseName.c_str());
    }
    const Class derived = objc_allocateClassPair(base, CObjCClasses::UniqueName("Derived").c_str(), 0);
    ASSERT_NE(derived, nullptr);
    // An unregistered subclass also keeps its superclass from being disposed of; once the subclass
    // is gone, the base goes too.
    objc_disposeClassPair(base);
    EXPECT_EQ(objc_getClass(baseName.c_str()), base);
    objc_disposeClassPair(derived);
    objc_disposeClassPair(base);
    EXPECT_EQ(objc_getClass(baseName.c_str()), nullptr);
    // The helper's own disposal now meets a handle it no longer holds, which changes nothing.
}

TEST(ObjCRuntime, BadInputGivesNullOrNo)
{
    CObjCClasses classes;
    const Class building = classes.Allocate(Root());
    const Class registered = classes.Make(Root());
    const IMP imp = ZindelIMP(&Answer42);

    // Each call gets null, NO, nil, zero or a name instead of failing; object_getClassName of nil
    // answers "nil", while class_getName of null answers an empty string.
    EXPECT_EQ(objc_getClass(nullptr), nullptr);
    EXPECT_EQ(objc_allocateClassPair(Root(), nullptr, 0), nullptr);
    // Subclassing needs a registered superclass.
    EXPECT_EQ(objc_allocateClassPair(building, "SubclassOfAnUnregisteredClass", 0), nullptr);
    EXPECT_EQ(sel_registerName(nullptr), nullptr);
    EXPECT_EQ(sel_getName(nullptr), nullptr);
    EXPECT_STREQ(class_getName(nullptr), "");
    EXPECT_STREQ(object_getClassName(nil), "nil");
    EXPECT_EQ(class_addMethod(nullptr, Sel("answer"), imp, "i@:"), NO);
    EXPECT_EQ(class_addMethod(registered, nullptr, imp, "i@:"), NO);
    EXPECT_EQ(class_addMethod(registered, Sel("answer"), nullptr, "i@:"), NO);
    EXPECT_EQ(class_getInstanceMethod(nullptr, Sel("answer")), nullptr);
    EXPECT_EQ(class_respondsToSelector(nullptr, Sel("init")), NO);
    EXPECT_EQ(class_respondsToSelector(registered, nullptr), NO);
    EXPECT_EQ(class_createInstance(nullptr, 0), nil);
    // object_getClass on a class gives its metaclass, which cannot make instances.
    EXPECT_EQ(class_createInstance(object_getClass(reinterpret_cast<id>(registered)), 0), nil)
        << "metaclasses have no instances";
    EXPECT_EQ(class_getInstanceVariable(registered, nullptr), nullptr);
    EXPECT_EQ(object_getClass(nil), nullptr);
    EXPECT_EQ(object_setClass(nil, registered), nullptr);
    EXPECT_EQ(object_setInstanceVariable(nil, "m_value", nullptr), nullptr);
    EXPECT_EQ(object_getIvar(nil, nullptr), nil);
    // A message to nil answers zero.
    EXPECT_EQ(ZindelSend<int>(nil, Sel("answer")), 0);

    // A disposed class is a handle the run time no longer holds: adding to it is refused.
    const Class disposed = objc_allocateClassPair(Root(), CObjCClasses::UniqueName("Gone").c_str(), 0);
    objc_disposeClassPair(disposed);
    EXPECT_EQ(class_addMethod(disposed, Sel("answer"), imp, "i@:"), NO);
    EXPECT_EQ(class_addIvar(disposed, "m_value", 8, 3, "^v"), NO);
    EXPECT_EQ(class_createInstance(disposed, 0), nil);
}

TEST(ObjCRuntime, LongClassNamesAreKeptWhole)
{
    // Over 300 characters long; the lookup by the first 299 characters fails, so the name is
    // neither cut short nor matched by prefix.
    const std::string name = CObjCClasses::UniqueName(std::string(300, 'x').c_str());
    CObjCClasses classes;
    const Class cls = objc_allocateClassPair(Root(), name.c_str(), 0);
    ASSERT_NE(cls, nullptr);
    // Handed to the helper, which disposes of its classes when it goes out of scope.
    classes.Adopt(cls);
    objc_registerClassPair(cls);
    EXPECT_EQ(objc_getClass(name.c_str()), cls);
    EXPECT_EQ(class_getName(cls), name);
    EXPECT_EQ(objc_getClass(name.substr(0, 299).c_str()), nullptr);
}

TEST(ObjCRuntime, AddMethodKeepsTheMethodAlreadyThereAndAllowsOverrides)
{
    CObjCClasses classes;
    const Class base = classes.Allocate(Root(), "Base");
    ASSERT_EQ(class_addMethod(base, Sel("answer"), ZindelIMP(&Answer42), "i@:"), YES);
    // A second add for the same selector on the same class is refused whatever its encoding; the
    // first implementation and its encoding stay.
    EXPECT_EQ(class_addMethod(base, Sel("answer"), ZindelIMP(&Answer7), "v@:"), NO);
    objc_registerClassPair(base);
    const Class derived = classes.Make(base, "Derived");
    // A subclass may add its own method for an inherited selector, and that method then overrides
    // the base's.
    EXPECT_EQ(class_addMethod(derived, Sel("answer"), ZindelIMP(&Answer7), "i@:"), YES);

    const Method kept = class_getInstanceMethod(base, Sel("answer"));
    EXPECT_STREQ(method_getTypeEncoding(kept), "i@:");
    EXPECT_EQ(method_getImplementation(kept), ZindelIMP(&Answer42));
    EXPECT_EQ(method_getName(kept), Sel("answer"));

    CObject baseObject(class_createInstance(base, 0));
    CObject derivedObject(class_createInstance(derived, 0));
    EXPECT_EQ(ZindelSend<int>(baseObject, Sel("answer")), 42);
    EXPECT_EQ(ZindelSend<int>(derivedObject, Sel("answer")), 7);
}

TEST(ObjCRuntime, MethodsAddedAfterTheFirstMessageAreFoundInTheClassAndItsSubclasses)
{
    CObjCClasses classes;
    const Class base = classes.Make(Root(), "Base");
    const Class derived = classes.Make(base, "Derived");
    CObject object(class_createInstance(derived, 0));
    // The selector is sent before any class has it; after the base gains it, the same object's
    // next send finds it through the superclass chain.
    EXPECT_EQ(ZindelSend<int>(object, Sel("lateAnswer")), 0) << "an unanswered selector answers 0";
    EXPECT_EQ(class_respondsToSelector(derived, Sel("lateAnswer")), NO);

    ASSERT_EQ(class_addMethod(base, Sel("lateAnswer"), ZindelIMP(&Answer42), "i@:"), YES);
    EXPECT_EQ(ZindelSend<int>(object, Sel("lateAnswer")), 42);
    EXPECT_EQ(class_respondsToSelector(derived, Sel("lateAnswer")), YES);
}

TEST(ObjCRuntime, TypedSendsPassArgumentsAndResultsOfTheirOwnTypes)
{
    CObjCClasses classes;
    const Class cls = classes.Allocate(Root());
    // The encodings give d for double, i for int and a CGPoint struct of two doubles; the typed
    // send must pass and return each value by its own type.
    class_addMethod(cls, Sel("scale:by:"), ZindelIMP(&Scale), "d@:di");
    class_addMethod(cls, Sel("mirror:"), ZindelIMP(&Mirror), "{CGPoint=dd}@:{CGPoint=dd}");
    objc_registerClassPair(cls);
    CObject object(class_createInstance(cls, 0));

    // 1.5 x 3 = 4.5, and the mirror of (3,4) is (-3, 4 x 2) = (-3,8).
    EXPECT_EQ(ZindelSend<double>(object, Sel("scale:by:"), 1.5, 3), 4.5);
    const CGPoint mirrored = ZindelSend<CGPoint>(object, Sel("mirror:"), CGPoint{3, 4});
    EXPECT_EQ(mirrored.x, -3);
    EXPECT_EQ(mirrored.y, 8);

    // Nil and unanswered selectors answer zeroes of every type.
    const CGPoint none = ZindelSend<CGPoint>(static_cast<id>(nil), Sel("mirror:"), CGPoint{3, 4});
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
    EXPECT_EQ(ZindelSend<double>(object, Sel("unknown:"), 2.0), 0.0);
    EXPECT_EQ(ZindelSend<id>(nil, Sel("init")), nil);
}

TEST(ObjCRuntime, SendToSuperRunsTheGivenClassesImplementation)
{
    CObjCClasses classes;
    const Class base = classes.Allocate(Root(), "Base");
    class_addMethod(base, Sel("answer"), ZindelIMP(&Answer42), "i@:");
    objc_registerClassPair(base);
    const Class derived = classes.Allocate(base, "Derived");
    class_addMethod(derived, Sel("answer"), ZindelIMP(&Answer7), "i@:");
    objc_registerClassPair(derived);
    CObject object(class_createInstance(derived, 0));

    struct Case
    {
        const char* what;
        objc_super super;
        int expected;
    };
    // The super structure names the receiver and the class whose implementation is looked up:
    // naming the base gives its 42, naming the derived class gives 7, and the root has no answer
    // method, so zero.
    const Case cases[] = {
        {"from the superclass", {object, base}, 42},
        {"from the class itself", {object, derived}, 7},
        {"from a class that does not answer", {object, Root()}, 0},
        {"with a nil receiver", {nil, base}, 0},
        {"with no class", {object, nullptr}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZindelSendSuper<int>(&c.super, Sel("answer")), c.expected);
    }
    // A null super pointer also answers zero.
    EXPECT_EQ(ZindelSendSuper<int>(nullptr, Sel("answer")), 0);
}

TEST(ObjCRuntime, InstanceVariablesArePointerSlotsFoundByNameAlongTheChain)
{
    CObjCClasses classes;
    const Class base = classes.Allocate(Root(), "Base");
    // Variables are accepted only at pointer size with alignment 3, which as a power of two is 8
    // bytes; a 4-byte size or an alignment of 2 is refused below.
    ASSERT_EQ(class_addIvar(base, "m_owner", sizeof(void*), 3, "^{COwner=i}"), YES);
    EXPECT_EQ(class_addIvar(base, "m_owner", sizeof(void*), 3, "@"), NO) << "name in use";
    EXPECT_EQ(class_addIvar(base, "m_small", 4, 2, "i"), NO) << "only pointer-sized variables";
    EXPECT_EQ(class_addIvar(base, "m_misaligned", sizeof(void*), 2, "^v"), NO);
    objc_registerClassPair(base);
    // Variables must be added before registration.
    EXPECT_EQ(class_addIvar(base, "m_late", sizeof(void*), 3, "^v"), NO) << "the class is registered";

    const Class derived = classes.Allocate(base, "Derived");
    // A name already used anywhere up the superclass chain is refused.
    EXPECT_EQ(class_addIvar(derived, "m_owner", sizeof(void*), 3, "@"), NO) << "a superclass has it";
    ASSERT_EQ(class_addIvar(derived, "m_menu", sizeof(void*), 3, "@"), YES);
    objc_registerClassPair(derived);

    EXPECT_STREQ(ivar_getTypeEncoding(class_getInstanceVariable(derived, "m_owner")), "^{COwner=i}");
    EXPECT_STREQ(ivar_getName(class_getInstanceVariable(derived, "m_menu")), "m_menu");
    // Lookup goes up the chain only, so the base does not see the subclass's variable.
    EXPECT_EQ(class_getInstanceVariable(base, "m_menu"), nullptr);
    EXPECT_NE(ivar_getOffset(class_getInstanceVariable(derived, "m_owner")),
              ivar_getOffset(class_getInstanceVariable(derived, "m_menu")));

    CObject object(class_createInstance(derived, 0));
    int owner = 0;
    int menu = 0;
    void* value = &owner;
    // Returns non-null for a known name and writes the variable's current value through the out
    // pointer, null for a fresh object.
    EXPECT_NE(object_getInstanceVariable(object, "m_owner", &value), nullptr);
    EXPECT_EQ(value, nullptr) << "variables start null";
    EXPECT_NE(object_setInstanceVariable(object, "m_owner", &owner), nullptr);
    object_setIvar(object, class_getInstanceVariable(derived, "m_menu"), reinterpret_cast<id>(&menu));
    object_getInstanceVariable(object, "m_owner", &value);
    EXPECT_EQ(value, &owner);
    EXPECT_EQ(object_getIvar(object, class_getInstanceVariable(derived, "m_menu")),
              reinterpret_cast<id>(&menu));
    // An unknown name gives null and also sets the out value to null, replacing what it held.
    EXPECT_EQ(object_setInstanceVariable(object, "m_unknown", &owner), nullptr);
    EXPECT_EQ(object_getInstanceVariable(object, "m_unknown", &value), nullptr);
    EXPECT_EQ(value, nullptr);
}

TEST(ObjCRuntime, IsaSwapChangesTheMethodsButNotTheStorage)
{
    CObjCClasses classes;
    const Class plain = classes.Allocate(Root(), "Plain");
    class_addMethod(plain, Sel("answer"), ZindelIMP(&Answer7), "i@:");
    objc_registerClassPair(plain);
    const Class adapter = classes.Allocate(plain, "Adapter");
    class_addMethod(adapter, Sel("answer"), ZindelIMP(&Answer42), "i@:");
    class_addIvar(adapter, "m_extra", sizeof(void*), 3, "^v");
    objc_registerClassPair(adapter);

    CObject object(class_createInstance(plain, 0));
    // object_setClass returns the class the object had before.
    EXPECT_EQ(object_setClass(object, adapter), plain);
    EXPECT_EQ(object_getClass(object), adapter);
    EXPECT_EQ(ZindelSend<int>(object, Sel("answer")), 42);
    const objc_super super{object, plain};
    // A send to super that names the plain class still reaches its implementation after the swap.
    EXPECT_EQ(ZindelSendSuper<int>(&super, Sel("answer")), 7);

    // The object was made without the adapter's variable: it is neither read nor written.
    int value = 0;
    EXPECT_EQ(object_setInstanceVariable(object, "m_extra", &value), nullptr);
    // Disposal is refused while an object has the class, even one it was swapped to.
    objc_disposeClassPair(adapter);
    EXPECT_EQ(objc_getClass(class_getName(adapter)), adapter) << "the swapped object still uses it";

    EXPECT_EQ(object_setClass(object, plain), adapter);
    EXPECT_EQ(ZindelSend<int>(object, Sel("answer")), 7);
    // A null class or a metaclass is refused with null, and the object keeps its class.
    EXPECT_EQ(object_setClass(object, nullptr), nullptr);
    EXPECT_EQ(object_setClass(object, object_getClass(reinterpret_cast<id>(plain))), nullptr);
    EXPECT_EQ(object_getClass(object), plain);
}

TEST(ObjCRuntime, RootObjectsAreCountedAndDeallocatedOnTheirLastRelease)
{
    CObjCClasses classes;
    const Class cls = classes.Allocate(Root());
    class_addMethod(cls, Sel("dealloc"), ZindelIMP(&CountAtomicDealloc), "v@:");
    objc_registerClassPair(cls);
    const long before = ZindelCFLiveObjectCount();
    g_deallocs = 0;

    // alloc is sent to the class and init to its result; the new object adds one to the
    // live-object count.
    const id object = ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")), Sel("init"));
    ASSERT_NE(object, nil);
    EXPECT_EQ(object_getClass(object), cls);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before + 1);
    EXPECT_EQ(ZindelSend<id>(object, Sel("retain")), object);
    // retain returns the receiver and raises the count from 1 to 2, so the first release leaves
    // the object alive and the second runs dealloc.
    EXPECT_EQ(ZindelSend<unsigned long>(object, Sel("retainCount")), 2u);
    ZindelSend<void>(object, Sel("release"));
    EXPECT_EQ(g_deallocs, 0);
    ZindelSend<void>(object, Sel("release"));
    EXPECT_EQ(g_deallocs, 1);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);

    // CFRelease takes the same way out.
    const id other = class_createInstance(cls, 0);
    // CFRetain and CFRelease act on the same count as retain and release: the first CFRelease
    // leaves the object alive, and the second runs dealloc.
    CFRetain(other);
    CFRelease(other);
    EXPECT_EQ(g_deallocs, 1);
    CFRelease(other);
    EXPECT_EQ(g_deallocs, 2);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(ObjCRuntime, RootAnswersKindAndSelectorQuestionsForObjectsAndClasses)
{
    CObjCClasses classes;
    const Class base = classes.Make(Root(), "Base");
    const Class derived = classes.Make(base, "Derived");
    const Class other = classes.Make(Root(), "Other");
    CObject object(class_createInstance(derived, 0));
    const SEL isKind = Sel("isKindOfClass:");
    const SEL responds = Sel("respondsToSelector:");

    struct Case
    {
        const char* what;
        Class cls;
        BOOL expected;
    };
    // isKindOfClass: holds for the object's class and every class above it up to the root, and
    // never for Nil or a class off that chain.
    const Case kinds[] = {
        {"its own class", derived, YES},   {"its superclass", base, YES}, {"the root", Root(), YES},
        {"an unrelated class", other, NO}, {"Nil", nullptr, NO},
    };
    for (const Case& c : kinds)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZindelSend<BOOL>(object.Get(), isKind, c.cls), c.expected);
    }
    EXPECT_EQ(ZindelSend<BOOL>(object.Get(), responds, Sel("release")), YES);
    // respondsToSelector: sent to an instance looks at instance methods, so alloc gets NO there
    // but YES when sent to the class.
    EXPECT_EQ(ZindelSend<BOOL>(object.Get(), responds, Sel("alloc")), NO) << "alloc is a class method";
    EXPECT_EQ(ZindelSend<BOOL>(derived, responds, Sel("alloc")), YES);
    EXPECT_EQ(ZindelSend<BOOL>(derived, isKind, Root()), YES) << "classes are objects of the root";
    // nil answers NO.
    EXPECT_EQ(ZindelSend<BOOL>(static_cast<id>(nil), isKind, Root()), NO);
}

TEST(ObjCRuntime, SelectorsAreOneValuePerName)
{
    const std::string name = CObjCClasses::UniqueName("selector:");
    // sel_getUid gives the same selector as sel_registerName for one name, and a different name
    // gives a different selector.
    const SEL first = sel_registerName(name.c_str());
    EXPECT_EQ(sel_getUid(name.c_str()), first);
    EXPECT_STREQ(sel_getName(first), name.c_str());
    EXPECT_NE(sel_registerName((name + "x").c_str()), first);
}

TEST(ObjCRuntimeThreads, TwoThreadsAllocatingOneNameGetOneClass)
{
    // A unique name keeps the race clear of any other class.
    const std::string name = CObjCClasses::UniqueName("Raced");
    std::atomic<int> ready{0};
    Class made[2] = {nullptr, nullptr};
    // Each thread counts itself ready and spins until both are, so the two allocations start as
    // close together as possible.
    auto build = [&](int index)
    {
        ++ready;
        while (ready < 2)
        {
        }
        made[index] = objc_allocateClassPair(Root(), name.c_str(), 0);
    };
    std::thread first(build, 0);
    std::thread second(build, 1);
    first.join();
    second.join();
    // Exactly one allocation succeeds: one result is null and the other is not.
    EXPECT_TRUE((made[0] == nullptr) != (made[1] == nullptr));
    // Only the winner is disposed of, which frees the name.
    objc_disposeClassPair(made[0] != nullptr ? made[0] : made[1]);
}

TEST(ObjCRuntimeThreads, MessagesOnOneThreadWhileAnotherAddsMethods)
{
    CObjCClasses classes;
    const Class cls = classes.Allocate(Root());
    class_addMethod(cls, Sel("answer"), ZindelIMP(&Answer42), "i@:");
    objc_registerClassPair(cls);
    CObject object(class_createInstance(cls, 0));
    std::atomic<bool> done{false};
    // Counts sends that did not answer 42 while the method table grows.
    std::atomic<long> wrong{0};
    std::thread sender(
        [&]
        {
            while (!done)
            {
                wrong += ZindelSend<int>(object.Get(), Sel("answer")) != 42;
            }
        });
    // 200 methods are added while the other thread keeps sending, and the existing method must
    // keep answering throughout.
    for (int i = 0; i < 200; ++i)
    {
        class_addMethod(cls, Sel(("added" + std::to_string(i)).c_str()), ZindelIMP(&Answer7), "i@:");
    }
    done = true;
    sender.join();
    EXPECT_EQ(wrong, 0);
    // The last added method is found once the sender has stopped.
    EXPECT_EQ(ZindelSend<int>(object.Get(), Sel("added199")), 7);
}
