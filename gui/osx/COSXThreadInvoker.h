// The GUI thread's invoker: runs commands on the thread of its NSThread through the run-time callback
// class, waiting for them or not.
#pragma once

#include "core/ownership/TOwnership.h"
#include "core/system/CCriticalSection.h"
#include "core/threads/IThreadInvoker.h"
#include "platform/objc/runtime.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>

namespace Zindel::GUI
{

// A call is pending from Invoke/InvokeAsync until it runs on the target thread, is cancelled, or its
// callback object dies unrun (the target thread ended first). The run lock is taken before the set lock,
// and a command runs under the run lock, so CancelAll from another thread waits for a running command.
//
// The locks and the pending set live in a block shared with every call's record, and each record is
// shared by its callback object and, for Invoke, by the waiting caller: the invoker may be destroyed
// while calls are queued or waited for, and whoever finishes last frees what is left. Destruction
// completes waiting calls as not run (Invoke answers false) instead of leaving their callers blocked.
class COSXThreadInvoker : public System::IThreadInvoker
{
public:
    struct SharedState;

    struct CallbackStruct
    {
        Core::TOwnership<Core::ICommand> command;
        id callbackObject = nil;
        std::shared_ptr<SharedState> shared;
        // Set once when the call ran or ended unrun; a waiting caller sleeps on it.
        std::mutex finishMutex;
        std::condition_variable finishChanged;
        bool finished = false;
        bool ran = false;
    };

    struct SharedState
    {
        std::set<CallbackStruct*> pending;
        System::CCriticalSection setLock;
        System::CCriticalSection runLock;
    };

    // The thread is an NSThread or nil (detached); the invoker retains it until another one replaces it or
    // the invoker goes, so a thread object whose other owners let it go is still there to be called.
    explicit COSXThreadInvoker(id thread = nil);
    COSXThreadInvoker(const COSXThreadInvoker&) = delete;
    COSXThreadInvoker& operator=(const COSXThreadInvoker&) = delete;
    ~COSXThreadInvoker() override;

    bool Invoke(Core::ICommand* command, bool destroyAfter) override;
    bool InvokeAsync(Core::ICommand* command, bool destroyAfter) override;

    // Retains the new thread and releases the old one.
    void SetThread(id thread);
    // The body of the callback object's "OnCallback", on the target thread; also valid once the invoker
    // that made the record is gone (the call was cancelled then, so nothing runs).
    static void RunCallback(CallbackStruct* record);
    // Drops every pending call without running it, destroying the owned commands and releasing the
    // callers that wait for them.
    void CancelAll();

private:
    bool Call(Core::ICommand* command, bool owned, bool wait);
    // The target thread, retained once more for the caller, who releases it; nil when detached.
    id RetainThread() const;

    std::shared_ptr<SharedState> m_shared;
    // Guards the thread: a call on one thread retains it while another may replace it.
    mutable std::mutex m_threadLock;
    id m_thread = nil;
};

} // namespace Zindel::GUI
