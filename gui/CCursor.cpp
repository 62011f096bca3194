// The shared record of a native cursor and the cursor objects that share it.
#include "gui/CCursor.h"

#include "core/events/CEventProvider.h"
#include "platform/CoreFoundation/CFBase.h"

namespace Zindel::GUI
{

// count is the number of cursors holding the record; the last one to leave releases the native
// cursor and deletes the record.
struct CCursor::CRecord
{
    explicit CRecord(void* cursor) : nativeCursor(cursor) {}

    // Notified whenever the count changes.
    Core::CEventProvider changeEvent;
    void* nativeCursor;
    // Starts at 1 for the cursor that makes the record.
    int count = 1;
};

CCursor::CCursor(void* nativeCursor) : m_record(new CRecord(nativeCursor)) {}

// Joins an existing record and tells listeners that the count grew.
CCursor::CCursor(CRecord& record) : m_record(&record)
{
    ++m_record->count;
    m_record->changeEvent.Notify();
}

const void* CCursor::GetNativeCursor() const
{
    return m_record != nullptr ? m_record->nativeCursor : nullptr;
}

void* CCursor::GetNativeCursor()
{
    return m_record != nullptr ? m_record->nativeCursor : nullptr;
}

ICursor* CCursor::Clone() const
{
    if (m_record == nullptr)
    {
        // A cursor without a record gives a clone with a record of its own that holds no native
        // cursor.
        return new CCursor(static_cast<void*>(nullptr));
    }
    return new CCursor(*m_record);
}

ICursor* CCursor::Clone()
{
    return static_cast<const CCursor*>(this)->Clone();
}

CCursor::~CCursor()
{
    ReleaseRecord();
}

void CCursor::SetNativeCursor(void* nativeCursor)
{
    ReleaseRecord();
    m_record = new CRecord(nativeCursor);
}

void CCursor::ReleaseRecord()
{
    CRecord* const record = m_record;
    // m_record is cleared before notifying, so a listener reading this cursor gets no native
    // cursor.
    m_record = nullptr;
    if (record == nullptr)
    {
        return;
    }
    --record->count;
    // Listeners are notified before any deletion, so they still see the record, with the lowered
    // count, even when that count reaches 0.
    record->changeEvent.Notify();
    if (record->count == 0)
    {
        if (record->nativeCursor != nullptr)
        {
            CFRelease(record->nativeCursor);
        }
        delete record;
    }
}

} // namespace Zindel::GUI
