// The cursor of the toolkit: a native cursor in a record shared by every clone, released with the last one.
#pragma once

#include "gui/ICursor.h"

namespace Zindel::GUI
{

// Clones share one record of the native cursor and a count; the last clone to go releases the native
// cursor with CFRelease. GUI thread only: the count is a plain integer.
class CCursor : public ICursor
{
public:
    // Takes over one reference of the native cursor (a CoreFoundation object, may be null): the caller
    // passes a retained handle and does not release it.
    explicit CCursor(void* nativeCursor);
    CCursor(const CCursor&) = delete;
    CCursor& operator=(const CCursor&) = delete;

    const void* GetNativeCursor() const override;
    void* GetNativeCursor() override;
    // A new cursor on the same record; the caller owns it.
    ICursor* Clone() const override;
    ICursor* Clone() override;
    ~CCursor() override;

    // Leaves the shared record to the clones and holds the new cursor in a record of its own, taking
    // over one reference as the constructor does.
    void SetNativeCursor(void* nativeCursor);

private:
    struct CRecord;

    // Shares the record.
    explicit CCursor(CRecord& record);
    void ReleaseRecord();

    CRecord* m_record = nullptr;
};

} // namespace Zindel::GUI
