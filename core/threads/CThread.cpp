// A POSIX thread that runs one procedure with its user data.
#include "core/threads/CThread.h"

namespace Zindel::System
{

CThread::CThread(TProcedure procedure, void* userData, bool startNow)
    : m_userData(userData), m_procedure(procedure)
{
    if (startNow)
    {
        Start();
    }
}

CThread::~CThread()
{
    if (m_joinable)
    {
        // Detaching lets the system free the thread's resources when it ends, without this
        // destructor waiting for it.
        pthread_detach(m_handle);
    }
}

void* CThread::Run(void* self)
{
    auto* thread = static_cast<CThread*>(self);
    // Stored before the procedure runs, so IsCurrentThread is already true inside it.
    thread->m_runningId.store(pthread_self());
    if (thread->m_procedure != nullptr)
    {
        thread->m_procedure(thread->m_userData);
    }
    thread->m_runningId.store(pthread_t{});
    return nullptr;
}

bool CThread::Start()
{
    if (m_joinable)
    {
        return false;
    }
    // m_joinable becomes true only when pthread_create returns 0; a failed create leaves Start
    // callable again.
    m_joinable = pthread_create(&m_handle, nullptr, &CThread::Run, this) == 0;
    return m_joinable;
}

void CThread::Cancel()
{
    if (m_joinable)
    {
        pthread_cancel(m_handle);
    }
}

bool CThread::IsCurrentThread() const
{
    return pthread_equal(pthread_self(), m_runningId.load()) != 0;
}

bool CThread::Join(int timeoutMs)
{
    // A thread cannot wait for its own end.
    if (timeoutMs != -1 || !m_joinable || IsCurrentThread())
    {
        return false;
    }
    pthread_join(m_handle, nullptr);
    // Cleared so that Start may create a new thread and the destructor does not detach a handle
    // already joined.
    m_joinable = false;
    return true;
}

} // namespace Zindel::System
