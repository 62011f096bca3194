// The GUI thread's invoker over performSelector:onThread:withObject:waitUntilDone: and its callback class.
#include "gui/osx/COSXThreadInvoker.h"

#include "core/system/CAutoLock.h"
#include "gui/osx/ObjCClasses.h"
#include "platform/objc/message.h"

namespace Zindel::GUI
{

namespace
{

constexpr const char* kCallbackVariable = "ObjCCallbackClass_callbackData";

COSXThreadInvoker::CallbackStruct* RecordOf(id object)
{
    void* record = nullptr;
    object_getInstanceVariable(object, kCallbackVariable, &record);
    return static_cast<COSXThreadInvoker::CallbackStruct*>(record);
}

void OnCallback(id self, SEL)
{
    if (COSXThreadInvoker::CallbackStruct* record = RecordOf(self))
    {
        record->invoker->RunCallback(record);
    }
    ZindelSend<void>(self, sel_registerName("release"));
}

void BuildCallbackClass(Class cls)
{
    class_addIvar(
        cls, kCallbackVariable, sizeof(void*), 3,
        "^{CallbackStruct={TOwnership<Zindel::Core::ICommand>=^^?^{ICommand}i}@^{COSXThreadInvoker}}");
    OSXGUIUtils::AddVoidMethod(cls, sel_registerName("OnCallback"), ZindelIMP(&OnCallback));
}

// Forgets the command without running it: destroyed when owned.
void DropCommand(COSXThreadInvoker::CallbackStruct* record)
{
    object_setInstanceVariable(record->callbackObject, kCallbackVariable, nullptr);
    record->command.Reset(nullptr, 0);
}

} // namespace

COSXThreadInvoker::COSXThreadInvoker(id thread) : m_thread(thread) {}

COSXThreadInvoker::~COSXThreadInvoker()
{
    CancelAll();
}

bool COSXThreadInvoker::Invoke(Core::ICommand* command, bool destroyAfter)
{
    return Call(command, destroyAfter, true);
}

bool COSXThreadInvoker::InvokeAsync(Core::ICommand* command, bool destroyAfter)
{
    return Call(command, destroyAfter, false);
}

void COSXThreadInvoker::SetThread(id thread)
{
    m_thread.store(thread);
}

bool COSXThreadInvoker::Call(Core::ICommand* command, bool owned, bool wait)
{
    const id thread = OSXGUIUtils::CastToClass(m_thread.load(), objc_getClass("NSThread"));
    if (!thread || !command)
    {
        if (owned)
        {
            delete command;
        }
        return false;
    }
    const Class cls =
        OSXGUIUtils::GetOrCreateClass("COSXThreadInvoker_ObjCCallback", nullptr, &BuildCallbackClass);
    auto* record =
        new CallbackStruct{Core::TOwnership<Core::ICommand>(command, owned ? 1 : 0), nil, this, wait};
    record->callbackObject = class_createInstance(cls, 0);
    object_setInstanceVariable(record->callbackObject, kCallbackVariable, record);
    {
        Core::CAutoLock lock(m_setLock);
        m_pending.insert(record);
    }
    // The callback object may be released by the time the send returns, so it is kept aside.
    const id callbackObject = record->callbackObject;
    ZindelSend<void>(callbackObject, sel_registerName("performSelector:onThread:withObject:waitUntilDone:"),
                     sel_registerName("OnCallback"), thread, static_cast<id>(nil),
                     static_cast<BOOL>(wait ? YES : NO));
    if (!wait)
    {
        return true;
    }
    // The wait is over: the call ran, was cancelled, or its thread ended without running it (then it is
    // still pending, and its callback will never fire to release its object).
    bool neverFires = false;
    {
        Core::CAutoLock lock(m_setLock);
        if (m_pending.erase(record) > 0)
        {
            DropCommand(record);
            neverFires = true;
        }
    }
    if (neverFires)
    {
        ZindelSend<void>(callbackObject, sel_registerName("release"));
    }
    const bool ran = record->ran;
    delete record;
    return ran;
}

void COSXThreadInvoker::RunCallback(CallbackStruct* record)
{
    Core::CAutoLock runLock(m_runLock);
    {
        Core::CAutoLock setLock(m_setLock);
        if (m_pending.erase(record) == 0)
        {
            return;
        }
    }
    if (Core::ICommand* command = record->command.Get())
    {
        command->Execute();
    }
    record->ran = true;
    DropCommand(record);
    if (!record->synchronous)
    {
        delete record;
    }
}

void COSXThreadInvoker::CancelAll()
{
    Core::CAutoLock runLock(m_runLock);
    Core::CAutoLock setLock(m_setLock);
    for (CallbackStruct* record : m_pending)
    {
        DropCommand(record);
        if (!record->synchronous)
        {
            delete record;
        }
    }
    m_pending.clear();
}

} // namespace Zindel::GUI
