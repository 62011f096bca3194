// The GUI thread's invoker over performSelector:onThread:withObject:waitUntilDone: and its callback class.
#include "gui/osx/COSXThreadInvoker.h"

#include "core/system/CAutoLock.h"
#include "gui/osx/ObjCClasses.h"
#include "platform/objc/message.h"

#include <utility>

namespace Zindel::GUI
{

namespace
{

using CallbackStruct = COSXThreadInvoker::CallbackStruct;
// What the callback object's variable points to: its share of the call's record.
using RecordHolder = std::shared_ptr<CallbackStruct>;

constexpr const char* kCallbackVariable = "ObjCCallbackClass_callbackData";

RecordHolder* HolderOf(id object)
{
    void* holder = nullptr;
    object_getInstanceVariable(object, kCallbackVariable, &holder);
    return static_cast<RecordHolder*>(holder);
}

// Ends the call: the owned command is destroyed (after it ran, or instead of running), and a caller that
// waits for it wakes up. Called once per call, by whoever took the record out of the pending set.
void Finish(CallbackStruct& record, bool ran)
{
    record.command.Reset(nullptr, 0);
    std::lock_guard<std::mutex> lock(record.finishMutex);
    record.finished = true;
    record.ran = ran;
    record.finishChanged.notify_all();
}

void OnCallback(id self, SEL)
{
    if (RecordHolder* holder = HolderOf(self))
    {
        COSXThreadInvoker::RunCallback(holder->get());
    }
}

// The perform that held the object is over, run or discarded because its thread ended: a call still
// pending then will never run.
void Dealloc(id self, SEL op)
{
    if (RecordHolder* holder = HolderOf(self))
    {
        object_setInstanceVariable(self, kCallbackVariable, nullptr);
        const RecordHolder record = std::move(*holder);
        delete holder;
        COSXThreadInvoker::SharedState& shared = *record->shared;
        Core::CAutoLock lock(shared.setLock);
        if (shared.pending.erase(record.get()) > 0)
        {
            Finish(*record, false);
        }
    }
    const objc_super super{self, objc_getClass("NSObject")};
    ZindelSendSuper<void>(&super, op);
}

void BuildCallbackClass(Class cls)
{
    class_addIvar(
        cls, kCallbackVariable, sizeof(void*), 3,
        "^{CallbackStruct={TOwnership<Zindel::Core::ICommand>=^^?^{ICommand}i}@^{COSXThreadInvoker}}");
    OSXGUIUtils::AddVoidMethod(cls, sel_registerName("OnCallback"), ZindelIMP(&OnCallback));
    OSXGUIUtils::AddVoidMethod(cls, sel_registerName("dealloc"), ZindelIMP(&Dealloc));
}

} // namespace

COSXThreadInvoker::COSXThreadInvoker(id thread) : m_shared(std::make_shared<SharedState>())
{
    SetThread(thread);
}

COSXThreadInvoker::~COSXThreadInvoker()
{
    CancelAll();
    SetThread(nil);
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
    if (thread != nil)
    {
        ZindelSend<id>(thread, sel_registerName("retain"));
    }
    id previous = nil;
    {
        std::lock_guard<std::mutex> lock(m_threadLock);
        previous = std::exchange(m_thread, thread);
    }
    if (previous != nil)
    {
        ZindelSend<void>(previous, sel_registerName("release"));
    }
}

id COSXThreadInvoker::RetainThread() const
{
    std::lock_guard<std::mutex> lock(m_threadLock);
    if (m_thread != nil)
    {
        ZindelSend<id>(m_thread, sel_registerName("retain"));
    }
    return m_thread;
}

bool COSXThreadInvoker::Call(Core::ICommand* command, bool owned, bool wait)
{
    const id threadClass = reinterpret_cast<id>(objc_getClass("NSThread"));
    // Held for the call: the invoker may be destroyed or given another thread while the call goes out.
    const id retained = RetainThread();
    const id thread = OSXGUIUtils::CastToClass(retained, reinterpret_cast<Class>(threadClass));
    const Class cls = thread && command ? OSXGUIUtils::GetOrCreateClass("COSXThreadInvoker_ObjCCallback",
                                                                        nullptr, &BuildCallbackClass)
                                        : nullptr;
    const id callbackObject = cls ? class_createInstance(cls, 0) : nil;
    if (!callbackObject)
    {
        if (retained != nil)
        {
            ZindelSend<void>(retained, sel_registerName("release"));
        }
        if (owned)
        {
            delete command;
        }
        return false;
    }
    auto record = std::make_shared<CallbackStruct>();
    record->command.Reset(command, owned ? 1 : 0);
    record->callbackObject = callbackObject;
    record->shared = m_shared;
    object_setInstanceVariable(callbackObject, kCallbackVariable, new RecordHolder(record));
    {
        Core::CAutoLock lock(record->shared->setLock);
        record->shared->pending.insert(record.get());
    }
    // From here on the invoker itself is not touched: it may be destroyed by now.
    // A waiting call on the target thread itself runs inside the send. Elsewhere the caller waits below
    // rather than in the send, so that cancelling the call can release it.
    const bool here = wait && ZindelSend<id>(threadClass, sel_registerName("currentThread")) == thread;
    ZindelSend<void>(callbackObject, sel_registerName("performSelector:onThread:withObject:waitUntilDone:"),
                     sel_registerName("OnCallback"), thread, static_cast<id>(nil),
                     static_cast<BOOL>(here ? YES : NO));
    // The queued perform holds the object from now on; when it is over, run or discarded, the object
    // dies, and a call that never ran ends then.
    ZindelSend<void>(callbackObject, sel_registerName("release"));
    ZindelSend<void>(thread, sel_registerName("release"));
    if (!wait)
    {
        return true;
    }
    std::unique_lock<std::mutex> lock(record->finishMutex);
    record->finishChanged.wait(lock, [&] { return record->finished; });
    return record->ran;
}

void COSXThreadInvoker::RunCallback(CallbackStruct* record)
{
    // The record keeps the shared block alive even when the command destroys the invoker.
    const std::shared_ptr<SharedState> shared = record->shared;
    Core::CAutoLock runLock(shared->runLock);
    {
        Core::CAutoLock setLock(shared->setLock);
        if (shared->pending.erase(record) == 0)
        {
            return;
        }
    }
    if (Core::ICommand* command = record->command.Get())
    {
        command->Execute();
    }
    Finish(*record, true);
}

void COSXThreadInvoker::CancelAll()
{
    Core::CAutoLock runLock(m_shared->runLock);
    Core::CAutoLock setLock(m_shared->setLock);
    // Under the set lock a pending record cannot die: its callback object's dealloc waits for the lock.
    // A command's destructor may queue a new call; that one stays pending.
    std::set<CallbackStruct*> cancelled;
    cancelled.swap(m_shared->pending);
    for (CallbackStruct* record : cancelled)
    {
        Finish(*record, false);
    }
}

} // namespace Zindel::GUI
