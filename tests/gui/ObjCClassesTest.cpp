// Tests of the component's run-time classes: prefixed names, creation and reuse, the registry's records
// and disposal, the method adders, casts, and what exists from load on.
#include "gui/osx/ObjCClasses.h"
#include "core/system/CExitCommandList.h"
#include "gui/osx/AdoptedViews.h"
#include "gui/osx/CachedSelectors.h"
#include "platform/objc/message.h"
#include "support/CFHolder.h"
#include "support/Listener.h"
#include "support/ObjCClasses.h"
#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace OSX = Zindel::GUI::OSXGUIUtils;
using OSX::CObjCClassRegistry;
using Zindel::Core::CCharString;
using ZindelTesting::CListener;
using ZindelTesting::CObjCClasses;
using ZindelTesting::TCFHolder;

namespace
{

// The method added by every builder here. A result of 42 proves the added method really
// dispatches.
int Answer(id, SEL)
{
    return 42;
}

void AddAnswer(Class cls)
{
    // "i@:" is the Objective-C type encoding for an int result, an id receiver and a selector.
    class_addMethod(cls, sel_registerName("answer"), ZindelIMP(&Answer), "i@:");
}

// Builds nothing but counts its calls.
std::atomic<int> g_builds{0};

// The counter is atomic because the thread test calls this builder from two threads. The method is
// still added, so built classes stay usable.
void CountBuild(Class cls)
{
    ++g_builds;
    AddAnswer(cls);
}

// A stand-in for a Cocoa view class: a registered subclass of NSObject under a unique name.
struct CViewClass
{
    CObjCClasses classes;
    Class cls = classes.Make(objc_getClass("NSObject"), "NSView");
    // Read back from the runtime, so it is the unique registered name and lives as long as the
    // class.
    const char* name = class_getName(cls);
};

// Builds expected names the way the component prefixes them, with no separator added.
std::string Full(const CCharString& prefix, const char* name)
{
    return std::string(prefix.GetCString()) + name;
}

} // namespace

// The image address is formatted in hex with "0x" and a trailing underscore. The component's own
// prefix has at least two characters and ends in '_'.
TEST(ObjCClasses, NamesCarryThePrefixOfTheImageAddress)
{
    EXPECT_STREQ(OSX::FormatClassNamePrefix(reinterpret_cast<const void*>(0x7f0012340000)).GetCString(),
                 "0x7f0012340000_");
    const CCharString prefix = OSX::GetClassNamePrefix();
    ASSERT_GT(prefix.GetLength(), 1);
    EXPECT_EQ(prefix.GetCString()[prefix.GetLength() - 1], '_');

    // The buffer is released with delete[] through unique_ptr<char[]>, so the caller owns what
    // MakeClassName returns.
    std::unique_ptr<char[]> made(OSX::MakeClassName("COSXActionTarget"));
    EXPECT_EQ(std::string(made.get()), Full(prefix, "COSXActionTarget"));
    // The full name is prefix + class + "_" + base: "CWidget" on "NSView" gives prefix +
    // "CWidget_NSView".
    EXPECT_EQ(std::string(OSX::MakeFullClassName("CWidget", "NSView").GetCString()),
              Full(prefix, "CWidget_NSView"));
    EXPECT_EQ(OSX::MakeClassName(nullptr), nullptr);
}

// Prefixes from 0x10000 and 0x20000 turn one suffix into two distinct names, so each registry
// makes its own class on the same base. Destroying registry A removes only nameA from the runtime,
// and nameB stays until registry B disposes of its classes.
TEST(ObjCClasses, TwoPrefixesGiveTwoClassesAndEachRegistryDisposesOnlyItsOwn)
{
    CViewClass view;
    const std::string suffix = std::string("CWidget_") + view.name;
    const std::string nameA =
        Full(OSX::FormatClassNamePrefix(reinterpret_cast<const void*>(0x10000)), suffix.c_str());
    const std::string nameB =
        Full(OSX::FormatClassNamePrefix(reinterpret_cast<const void*>(0x20000)), suffix.c_str());
    auto registryA = std::make_unique<CObjCClassRegistry>();
    CObjCClassRegistry registryB;
    const Class classA = registryA->GetOrCreateClass(nameA.c_str(), view.name, &AddAnswer);
    const Class classB = registryB.GetOrCreateClass(nameB.c_str(), view.name, &AddAnswer);
    ASSERT_NE(classA, nullptr);
    ASSERT_NE(classB, nullptr);
    EXPECT_NE(classA, classB);
    EXPECT_EQ(class_getSuperclass(classA), view.cls);

    registryA.reset();
    EXPECT_EQ(objc_getClass(nameA.c_str()), nullptr);
    EXPECT_EQ(objc_getClass(nameB.c_str()), classB);
    registryB.DisposeAllClasses();
    EXPECT_EQ(objc_getClass(nameB.c_str()), nullptr);
}

TEST(ObjCClasses, AReusedClassIsBuiltOnceAndRecordedOnce)
{
    CViewClass view;
    const std::string name = CObjCClasses::UniqueName("CWidget");
    CObjCClassRegistry registry;
    // Reset because the counter is shared with the other tests.
    g_builds = 0;
    const Class first = registry.GetOrCreateClass(name.c_str(), view.name, &CountBuild);
    // The second request finds the recorded class and returns it without calling the builder
    // again.
    const Class second = registry.GetOrCreateClass(name.c_str(), view.name, &CountBuild);
    EXPECT_EQ(first, second);
    EXPECT_EQ(g_builds, 1);
    EXPECT_EQ(registry.GetClassCount(), 1);

    // Registering a recorded name again keeps the one record and succeeds.
    EXPECT_TRUE(registry.RegisterClass(first));
    EXPECT_EQ(registry.GetClassCount(), 1);
    // A null class is refused, and the record count does not change.
    EXPECT_FALSE(registry.RegisterClass(nullptr));
    EXPECT_EQ(registry.GetClassCount(), 1);
}

// With no builder the class is still made, registered with the runtime under exactly the given
// name, and recorded.
TEST(ObjCClasses, AClassWithoutMethodsOrVariablesRegistersLikeTheOthers)
{
    CViewClass view;
    const std::string name = CObjCClasses::UniqueName("OSXGUIUtils_Flipped");
    CObjCClassRegistry registry;
    const Class cls = registry.GetOrCreateClass(name.c_str(), view.name, nullptr);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(objc_getClass(name.c_str()), cls);
    EXPECT_EQ(registry.GetClassCount(), 1);
}

// The component-level GetOrCreateClass adds the prefix itself and takes a null superclass name as
// NSObject. Repeated calls, lookup by full name and GetClassName all lead back to the same class.
TEST(ObjCClasses, TheComponentRegistryBuildsPrefixedClasses)
{
    const std::string name = CObjCClasses::UniqueName("COSXActionTarget");
    const Class cls = OSX::GetOrCreateClass(name.c_str(), nullptr, &AddAnswer);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(std::string(class_getName(cls)), Full(OSX::GetClassNamePrefix(), name.c_str()));
    EXPECT_EQ(class_getSuperclass(cls), objc_getClass("NSObject"));
    EXPECT_EQ(OSX::GetOrCreateClass(name.c_str(), nullptr, &AddAnswer), cls);
    EXPECT_EQ(OSX::GetClassByName(class_getName(cls)), cls);
    EXPECT_STREQ(OSX::GetClassName(cls), class_getName(cls));
}

TEST(ObjCClasses, NullNamesAndClassesGiveNullOrFalse)
{
    EXPECT_EQ(OSX::AllocateClass(nullptr, "NSObject"), nullptr);
    // An unknown superclass name gives null, just as a null class name does.
    EXPECT_EQ(OSX::AllocateClass("AnyName", "NoSuchSuperclass"), nullptr);
    EXPECT_EQ(OSX::GetClassByName(nullptr), nullptr);
    EXPECT_FALSE(OSX::RegisterClass(nullptr));
    EXPECT_EQ(OSX::SetObjectClass(nil, objc_getClass("NSObject")), nullptr);
    EXPECT_EQ(OSX::GetOrCreateClass(nullptr, "NSObject", &AddAnswer), nullptr);
}

// Each adder registers its IMP under a fixed type encoding, and "{CGPoint=dd}" is a struct of two
// doubles. A second add under the same selector, through another adder and with another IMP,
// leaves the first implementation in place.
TEST(ObjCClasses, MethodAddersBuildTheirTypeEncodings)
{
    using TAdder = void (*)(Class, SEL, IMP);
    struct Case
    {
        const char* adder;
        TAdder add;
        const char* expected;
    };
    const Case cases[] = {
        {"AddVoidMethod", &OSX::AddVoidMethod, "v@:"},
        {"AddObjectArgMethod", &OSX::AddObjectArgMethod, "v@:@"},
        {"AddCharArgMethod", &OSX::AddCharArgMethod, "v@:c"},
        {"AddBoolArgMethod", &OSX::AddBoolArgMethod, "v@:B"},
        {"AddCharResultMethod", &OSX::AddCharResultMethod, "c@:"},
        {"AddPointToObjectMethod", &OSX::AddPointToObjectMethod, "@@:{CGPoint=dd}"},
    };
    CObjCClasses classes;
    const Class cls = classes.Allocate(objc_getClass("NSObject"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.adder);
        // A selector named after the adder, so each case adds a fresh method to the one class.
        const SEL op = sel_registerName(c.adder);
        c.add(cls, op, ZindelIMP(&Answer));
        EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(cls, op)), c.expected);
        // A second add keeps the method there.
        OSX::AddObjectArgMethod(cls, op, reinterpret_cast<IMP>(&AddAnswer));
        EXPECT_EQ(method_getImplementation(class_getInstanceMethod(cls, op)), ZindelIMP(&Answer));
    }
}

// The object comes back when it is an instance of cls or of a subclass, so a button matches both
// button and view. Another class, a nil object or a null class gives nil.
TEST(ObjCClasses, CastToClassGivesTheObjectOnlyForItsKind)
{
    CObjCClasses classes;
    const Class view = classes.Make(objc_getClass("NSObject"), "NSView");
    const Class button = classes.Make(view, "NSButton");
    const Class window = classes.Make(objc_getClass("NSObject"), "NSWindow");
    TCFHolder<id> object(class_createInstance(button, 0));
    struct Case
    {
        const char* what;
        id object;
        Class cls;
        id expected;
    };
    const Case cases[] = {
        {"its class", object, button, object}, {"a superclass", object, view, object},
        {"another kind", object, window, nil}, {"nil", nil, view, nil},
        {"no class", object, nullptr, nil},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OSX::CastToClass(c.object, c.cls), c.expected);
    }
}

TEST(ObjCClasses, SelectorsAndTheAdoptedViewRegistryExistFromLoad)
{
    EXPECT_EQ(OSX::GetActionSelector(), sel_registerName("onAction:"));
    EXPECT_EQ(OSX::GetMenuItemSelectedSelector(), sel_registerName("menuItemSelected:"));
    EXPECT_EQ(OSX::GetInvokerCallbackSelector(), sel_registerName("OnCallback"));
    // The adopted-view registry already exists and is empty before any view is adopted.
    EXPECT_EQ(OSX::CAdoptedViews::GetInstance().GetCount(), 0);
}

// The command added to the exit list runs while the registry is being destroyed. It still finds
// the class registered, so the exit commands run before disposal, and only afterwards does the
// name disappear.
TEST(ObjCClasses, TheExitCommandsRunBeforeTheRegistryDisposesOfItsClasses)
{
    CViewClass view;
    const std::string name = CObjCClasses::UniqueName("GUIWidgetAdapter");
    auto registry = std::make_unique<CObjCClassRegistry>();
    const Class cls = registry->GetOrCreateClass(name.c_str(), view.name, &AddAnswer);
    ASSERT_NE(cls, nullptr);
    bool sawClass = false;
    Zindel::System::CExitCommandList::GetInstance().Add(
        new CListener([&] { sawClass = objc_getClass(name.c_str()) == cls; }));
    registry.reset();
    EXPECT_TRUE(sawClass);
    EXPECT_EQ(objc_getClass(name.c_str()), nullptr);
}

// After the registry is gone, the live instance still dispatches answer to 42, so a class with an
// instance is not disposed with its registry.
TEST(ObjCClasses, AClassWithALiveInstanceOutlivesItsRegistry)
{
    CViewClass view;
    const std::string name = CObjCClasses::UniqueName("CWidget");
    auto registry = std::make_unique<CObjCClassRegistry>();
    const Class cls = registry->GetOrCreateClass(name.c_str(), view.name, &AddAnswer);
    TCFHolder<id> object(class_createInstance(cls, 0));
    registry.reset();
    EXPECT_EQ(ZindelSend<int>(object.Get(), sel_registerName("answer")), 42);
    object.Reset();
    // The instance is released first; only then is the class handed to the test's own class set
    // through Adopt.
    view.classes.Adopt(cls);
}

namespace
{

// Set by each thread once it has its class. The builder waits for the other thread's while it builds:
// a registry that lets the other thread in meanwhile shows it at once, one that makes it wait lets the
// builder go on after the time-out.
ThreadTestSupport::CSignal* g_otherThreadDone = nullptr;

// Holds the builder inside the build until the other thread signals or the wait times out.
void SlowBuild(Class cls)
{
    CountBuild(cls);
    g_otherThreadDone->WaitFor(100);
}

} // namespace

// Both threads request one name at once through one registry. Exactly one build happens, both get
// the same class, both instances answer 42, and one record is kept.
TEST(ObjCClassesThreads, TwoThreadsCreatingOneClassGetOneClassAndBothUseIt)
{
    CViewClass view;
    const std::string name = CObjCClasses::UniqueName("COSXThreadInvoker_ObjCCallback");
    CObjCClassRegistry registry;
    ThreadTestSupport::CSignal done;
    g_otherThreadDone = &done;
    g_builds = 0;
    std::atomic<int> ready{0};
    Class made[2] = {nullptr, nullptr};
    int answers[2] = {0, 0};
    auto create = [&](int index)
    {
        ++ready;
        // Spins until both threads are running, so the two requests start as close together as
        // possible.
        while (ready < 2)
        {
        }
        made[index] = registry.GetOrCreateClass(name.c_str(), view.name, &SlowBuild);
        // Set once this thread has its class, which ends the builder's wait in SlowBuild.
        done.Set();
        TCFHolder<id> object(class_createInstance(made[index], 0));
        answers[index] = ZindelSend<int>(object.Get(), sel_registerName("answer"));
    };
    std::thread first(create, 0);
    std::thread second(create, 1);
    first.join();
    second.join();
    ASSERT_NE(made[0], nullptr);
    EXPECT_EQ(made[0], made[1]);
    EXPECT_EQ(g_builds, 1);
    EXPECT_EQ(answers[0], 42);
    EXPECT_EQ(answers[1], 42);
    EXPECT_EQ(registry.GetClassCount(), 1);
}
