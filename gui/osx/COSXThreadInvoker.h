// The GUI thread's invoker: runs commands on the thread of its NSThread through the run-time callback
// class, waiting for them or not.
#pragma once

#include "core/ownership/TOwnership.h"
#include "core/system/CCriticalSection.h"
#include "core/threads/IThreadInvoker.h"
#include "platform/objc/runtime.h"

#include <atomic>
#include <set>

namespace Zindel::GUI
{

// A call is pending from Invoke/InvokeAsync until it runs on the target thread or is cancelled; either
// way its callback object releases itself when its performed selector fires. The run lock is taken
// before the set lock, and a command runs under the run lock, so CancelAll from another thread waits for
// a running command. A synchronous call whose target thread ends before running it answers false.
class COSXThreadInvoker : public System::IThreadInvoker
{
public:
    struct CallbackStruct
    {
        Core::TOwnership<Core::ICommand> command;
        id callbackObject = nil;
        COSXThreadInvoker* invoker = nullptr;
        // Set for a waiting call: its caller, not RunCallback, frees the record once the wait is over.
        bool synchronous = false;
        bool ran = false;
    };

    // The thread is an NSThread or nil (detached); it is not retained.
    explicit COSXThreadInvoker(id thread = nil);
    COSXThreadInvoker(const COSXThreadInvoker&) = delete;
    COSXThreadInvoker& operator=(const COSXThreadInvoker&) = delete;
    ~COSXThreadInvoker() override;

    bool Invoke(Core::ICommand* command, bool destroyAfter) override;
    bool InvokeAsync(Core::ICommand* command, bool destroyAfter) override;

    void SetThread(id thread);
    // The body of the callback object's "OnCallback", on the target thread.
    void RunCallback(CallbackStruct* record);
    // Drops every pending call without running it, destroying the owned commands.
    void CancelAll();

private:
    bool Call(Core::ICommand* command, bool owned, bool wait);

    std::set<CallbackStruct*> m_pending;
    System::CCriticalSection m_setLock;
    System::CCriticalSection m_runLock;
    std::atomic<id> m_thread;
};

} // namespace Zindel::GUI
