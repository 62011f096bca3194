// Cursors: the shared record of a native cursor, released once with the last clone.
#include "gui/CCursor.h"

#include "platform/CoreFoundation/CFString.h"
#include "support/CFHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

using Zindel::GUI::CCursor;
using Zindel::GUI::ICursor;
using ZindelTesting::TCFHolder;

namespace
{

// A CoreFoundation object standing in for a native cursor; the test keeps one reference of its own, so
// the retain count tells how many references the cursors still hold.
CFStringRef MakeNativeCursor(const char* name)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8);
}

void* AsHandle(CFTypeRef object)
{
    return const_cast<void*>(object);
}

} // namespace

TEST(Cursor, ClonesReleaseTheNativeCursorOnceWithTheLastInAnyOrder)
{
    std::array<int, 3> order{0, 1, 2};
    do
    {
        SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
        const TCFHolder<CFStringRef> native(MakeNativeCursor("arrow"));
        CFRetain(native); // the reference the first cursor takes over
        std::array<std::unique_ptr<ICursor>, 3> cursors;
        cursors[0] = std::make_unique<CCursor>(AsHandle(native));
        cursors[1].reset(cursors[0]->Clone());
        cursors[2].reset(static_cast<const ICursor&>(*cursors[1]).Clone());
        for (const auto& cursor : cursors)
        {
            EXPECT_EQ(cursor->GetNativeCursor(), native.Get());
        }
        EXPECT_EQ(CFGetRetainCount(native), 2) << "cloning does not retain the native cursor";

        for (int step = 0; step < 3; ++step)
        {
            cursors[order[step]].reset();
            EXPECT_EQ(CFGetRetainCount(native), step < 2 ? 2 : 1) << "after destroying " << step + 1;
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(Cursor, NullNativeCursorIsNeverReleased)
{
    // CFRelease of null stops the process, so getting through the destructions is the check.
    auto cursor = std::make_unique<CCursor>(nullptr);
    EXPECT_EQ(cursor->GetNativeCursor(), nullptr);
    std::unique_ptr<ICursor> clone(cursor->Clone());
    EXPECT_EQ(clone->GetNativeCursor(), nullptr);
    cursor.reset();
    clone.reset();

    CCursor replaced(nullptr);
    replaced.SetNativeCursor(nullptr);
    EXPECT_EQ(replaced.GetNativeCursor(), nullptr);
}

TEST(Cursor, SetNativeCursorOnASharedRecordLeavesClonesWithTheOldCursor)
{
    const long liveBefore = ZindelCFLiveObjectCount();
    {
        const TCFHolder<CFStringRef> oldNative(MakeNativeCursor("old"));
        const TCFHolder<CFStringRef> newNative(MakeNativeCursor("new"));
        CFRetain(oldNative);
        CFRetain(newNative);
        CCursor cursor(AsHandle(oldNative));
        std::unique_ptr<ICursor> clone(cursor.Clone());

        cursor.SetNativeCursor(AsHandle(newNative));
        EXPECT_EQ(cursor.GetNativeCursor(), newNative.Get());
        EXPECT_EQ(clone->GetNativeCursor(), oldNative.Get());
        EXPECT_EQ(CFGetRetainCount(oldNative), 2) << "the clone still holds the old cursor";

        std::unique_ptr<ICursor> newClone(cursor.Clone());
        clone.reset();
        EXPECT_EQ(CFGetRetainCount(oldNative), 1) << "released with its last holder";
        EXPECT_EQ(CFGetRetainCount(newNative), 2);

        // Replacing the cursor of the only holder releases the old one at once.
        CCursor single(AsHandle(CFRetain(oldNative)));
        single.SetNativeCursor(nullptr);
        EXPECT_EQ(CFGetRetainCount(oldNative), 1);
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), liveBefore);
}
