// A holder of one reference on a process-wide object that the first holder creates and the last deletes.
#pragma once

#include "core/system/CAutoLock.h"

#include <memory>

namespace Zindel::Core
{

// T is default-constructible; TLock is an ILock. The object is created and deleted under the
// process-wide lock, so a holder that attaches while the last one detaches waits until the old object
// is gone and then creates a new one. An attached holder reads the object without the lock: it cannot
// go while the holder keeps its reference. One holder is used by one thread at a time. T's destructor
// must not attach or detach a holder of the same T (it runs under the lock).
template <class T, class TLock>
class TSingletonInstance
{
public:
    TSingletonInstance() = default;
    TSingletonInstance(const TSingletonInstance&) = delete;
    TSingletonInstance& operator=(const TSingletonInstance&) = delete;
    ~TSingletonInstance() { Detach(); }

    // Takes one reference unless this holder has one, creating the object when nobody had one.
    T& Attach()
    {
        if (m_instance == nullptr)
        {
            CAutoLock lock(GetLock());
            SShared& shared = GetShared();
            if (shared.count++ == 0)
            {
                shared.instance = std::make_unique<T>();
            }
            m_instance = shared.instance.get();
        }
        return *m_instance;
    }

    // Gives the reference back; the last one deletes the object.
    void Detach()
    {
        if (m_instance == nullptr)
        {
            return;
        }
        m_instance = nullptr;
        CAutoLock lock(GetLock());
        SShared& shared = GetShared();
        if (--shared.count == 0)
        {
            shared.instance.reset();
        }
    }

    bool IsAttached() const { return m_instance != nullptr; }
    // Null while this holder is not attached.
    T* Get() const { return m_instance; }

    // The number of attached holders in the process.
    static int GetReferenceCount()
    {
        CAutoLock lock(GetLock());
        return GetShared().count;
    }

private:
    // Left alive at exit only when a holder was never detached.
    struct SShared
    {
        std::unique_ptr<T> instance;
        int count = 0;
    };

    static TLock& GetLock()
    {
        static TLock lock;
        return lock;
    }

    static SShared& GetShared()
    {
        static SShared shared;
        return shared;
    }

    T* m_instance = nullptr;
};

} // namespace Zindel::Core
