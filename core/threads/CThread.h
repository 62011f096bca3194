// A POSIX thread that runs one procedure with its user data.
#pragma once

#include <atomic>
#include <pthread.h>

namespace Zindel::System
{

// The owner joins the thread before destroying this object; the destructor neither joins
// nor cancels (it detaches a thread left unjoined, so that its resources are freed when it
// ends). Start, Join and Cancel are the owner's: call them from one thread at a time.
class CThread
{
public:
    using TProcedure = void (*)(void* userData);

    CThread(TProcedure procedure, void* userData, bool startNow);
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // False when the thread could not be created or has started and was not joined yet.
    virtual bool Start();
    virtual void Cancel();
    // True only on the thread itself, from its first step to its last.
    virtual bool IsCurrentThread() const;
    // Waits for the thread to end when timeoutMs is -1; any other time-out does nothing.
    // True when a started thread was joined.
    virtual bool Join(int timeoutMs);
    virtual ~CThread();

private:
    static void* Run(void* self);

    pthread_t m_handle{};
    void* m_userData;
    TProcedure m_procedure;
    // Started and not joined yet; the owner's.
    bool m_joinable = false;
    // The running thread's id, written by the thread itself, so that it knows itself from
    // its first step, and cleared when it ends, so that a later thread given the same id
    // is not taken for it. glibc never hands out 0 as a thread id.
    std::atomic<pthread_t> m_runningId{};
};

} // namespace Zindel::System
