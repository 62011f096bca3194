// A pointer to an object that can be pointed elsewhere through TIConnect, announcing each change before and
// after it happens.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TIConnect.h"

namespace Zindel::Core
{

// The object is not owned. Listeners of the before-change event still see the old object through Get;
// those of the after-change event see the new one. A null object is refused (the pointer stays), so Get
// never answers null. GUI thread only.
template <class T>
class TConnectablePointer : public virtual TIConnect<T>
{
public:
    explicit TConnectablePointer(T& object) : m_object(&object) {}
    TConnectablePointer(const TConnectablePointer&) = delete;
    TConnectablePointer& operator=(const TConnectablePointer&) = delete;
    ~TConnectablePointer() override = default;

    void Connect(T* object) override
    {
        if (object == nullptr)
        {
            return;
        }
        m_beforeChangeEvent.Notify();
        m_object = object;
        m_afterChangeEvent.Notify();
    }
    T& Get() const { return *m_object; }
    IEventProvider& GetBeforeChangeEvent() { return m_beforeChangeEvent; }
    IEventProvider& GetAfterChangeEvent() { return m_afterChangeEvent; }

private:
    T* m_object;
    CEventProvider m_beforeChangeEvent;
    CEventProvider m_afterChangeEvent;
};

} // namespace Zindel::Core
