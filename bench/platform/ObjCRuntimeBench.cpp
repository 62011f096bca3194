// Timings of the Objective-C run time: a typed send, a send to super, and a class look-up by name.
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

int Answer(id, SEL, int value)
{
    return value + 1;
}

// A root subclass with one method, and a subclass below it that overrides nothing, like the
// view classes of the widgets.
struct CClasses
{
    CClasses()
    {
        base = objc_allocateClassPair(objc_getClass("NSObject"), "Bench_CWidget_NSView", 0);
        class_addMethod(base, sel_registerName("answer:"), ZindelIMP(&Answer), "i@:i");
        // Realistic method tables: the view classes answer a score of selectors.
        for (int i = 0; i < 24; ++i)
        {
            class_addMethod(base, sel_registerName(("method" + std::to_string(i) + ":").c_str()),
                            ZindelIMP(&Answer), "i@:i");
        }
        objc_registerClassPair(base);
        derived = objc_allocateClassPair(base, "Bench_CButton_NSButton", 0);
        objc_registerClassPair(derived);
        object = class_createInstance(derived, 0);
    }

    Class base;
    Class derived;
    id object;
};

CClasses& Classes()
{
    static CClasses classes;
    return classes;
}

void BM_TypedSend(benchmark::State& state)
{
    const id object = Classes().object;
    const SEL op = sel_registerName("answer:");
    int value = 0;
    for (auto _ : state)
    {
        value = ZindelSend<int>(object, op, value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_TypedSend);

void BM_SendToSuper(benchmark::State& state)
{
    const objc_super super{Classes().object, Classes().base};
    const SEL op = sel_registerName("answer:");
    int value = 0;
    for (auto _ : state)
    {
        value = ZindelSendSuper<int>(&super, op, value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_SendToSuper);

void BM_GetClassByName(benchmark::State& state)
{
    Classes();
    // As long as a prefixed run-time class name.
    const char* name = "0x7f3a12345000_CButton_NSButton";
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), name, 0);
    objc_registerClassPair(cls);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(objc_getClass(name));
    }
    objc_disposeClassPair(cls);
}
BENCHMARK(BM_GetClassByName);

} // namespace
