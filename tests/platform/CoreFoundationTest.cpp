// Tests of the CoreFoundation stand-in: values, ownership through retain and release, and the
// live-object count that proves nothing leaks.
#include "platform/CoreFoundation/CoreFoundation.h"
#include "support/CFHolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace
{

using CReleaser = ZindelTesting::TCFHolder<CFTypeRef>;

// The caller owns the string returned, or null, and must release it.
CFStringRef MakeString(const char* text)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
}

} // namespace

TEST(CoreFoundation, StringsKeepTheirUTF8TextAndCountUTF16Units)
{
    // Lengths in UTF-16 units: the two-byte lead plus "s" gives 2, one three-byte sequence gives
    // 1, and a four-byte sequence needs a surrogate pair, so with "!" it gives 3.
    struct
    {
        const char* text;
        CFIndex utf16Length;
    } cases[] = {{"", 0}, {"Gain", 4}, {"\xC2\xB5s", 2}, {"\xE2\x82\xAC", 1}, {"\xF0\x9F\x8E\xB5!", 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        CFStringRef string = MakeString(c.text);
        // The holder is made before the checks, so the string is released even when an ASSERT
        // leaves the iteration early.
        CReleaser releaser(string);
        ASSERT_NE(string, nullptr);
        EXPECT_EQ(CFGetTypeID(string), CFStringGetTypeID());
        // The pointer the string hands back holds exactly the UTF-8 bytes it was made from.
        EXPECT_STREQ(CFStringGetCStringPtr(string, kCFStringEncodingUTF8), c.text);
        EXPECT_EQ(CFStringGetLength(string), c.utf16Length);
    }
}

TEST(CoreFoundation, TextThatIsNotValidUTF8MakesNoString)
{
    // Each text is refused both by the creating call and by the constant maker. The live count
    // afterwards proves no half-made object remains.
    const char* cases[] = {"\xB5", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xFF"};
    const long before = ZindelCFLiveObjectCount();
    for (const char* text : cases)
    {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(MakeString(text), nullptr);
        EXPECT_EQ(CFStringMakeConstant(text), nullptr);
    }
    EXPECT_EQ(MakeString(nullptr), nullptr);
    // An encoding one past UTF-8 is refused. So are bytes with an embedded NUL, whether the length
    // is given as 3 or as -1.
    EXPECT_EQ(CFStringCreateWithCString(kCFAllocatorDefault, "Gain", kCFStringEncodingUTF8 + 1), nullptr);
    const UInt8 withNul[] = {'a', 0, 'b'};
    EXPECT_EQ(CFStringCreateWithBytes(kCFAllocatorDefault, withNul, 3, kCFStringEncodingUTF8), nullptr);
    EXPECT_EQ(CFStringCreateWithBytes(kCFAllocatorDefault, withNul, -1, kCFStringEncodingUTF8), nullptr);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(CoreFoundation, StringFromBytesTakesExactlyTheGivenLength)
{
    // No NUL ends the array, so the call must stop at the given 3 bytes and never read the fourth.
    const char text[] = {'M', 'i', 'd', 'X'};
    CFStringRef string = CFStringCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(text), 3,
                                                 kCFStringEncodingUTF8);
    CReleaser releaser(string);
    EXPECT_STREQ(CFStringGetCStringPtr(string, kCFStringEncodingUTF8), "Mid");
}

TEST(CoreFoundation, CopyingAStringOutNeverWritesPastTheBuffer)
{
    CFStringRef string = MakeString("Bandwidth");
    CReleaser releaser(string);
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    // Nine letters need ten bytes with the terminating NUL. A 9-byte limit fails and must leave
    // every byte untouched; with 10 it succeeds, and byte 10, past the NUL, keeps its fill.
    EXPECT_FALSE(CFStringGetCString(string, buffer, 9, kCFStringEncodingUTF8));
    for (char c : buffer)
    {
        EXPECT_EQ(c, '#');
    }
    EXPECT_TRUE(CFStringGetCString(string, buffer, 10, kCFStringEncodingUTF8));
    EXPECT_STREQ(buffer, "Bandwidth");
    EXPECT_EQ(buffer[10], '#');
}

TEST(CoreFoundation, AsciiReadsOnlyTextsThatAreAllAscii)
{
    CFStringRef plain = MakeString("DejaVu Sans");
    CFStringRef accented = MakeString("Caf\xC3\xA9");
    CReleaser releasePlain(plain);
    CReleaser releaseAccented(accented);
    char buffer[16];
    // The ASCII pointer and copy succeed only for text that is all ASCII. The accented text fails
    // both.
    EXPECT_STREQ(CFStringGetCStringPtr(plain, kCFStringEncodingASCII), "DejaVu Sans");
    EXPECT_TRUE(CFStringGetCString(plain, buffer, sizeof buffer, kCFStringEncodingASCII));
    EXPECT_STREQ(buffer, "DejaVu Sans");
    EXPECT_EQ(CFStringGetCStringPtr(accented, kCFStringEncodingASCII), nullptr);
    EXPECT_FALSE(CFStringGetCString(accented, buffer, sizeof buffer, kCFStringEncodingASCII));
}

TEST(CoreFoundation, ConstantStringsAreSharedImmortalAndNotCounted)
{
    const long before = ZindelCFLiveObjectCount();
    // The macro and CFStringMakeConstant with the same text give one object, which is not counted
    // as live. Releasing it twice leaves it readable.
    CFStringRef first = CFSTR("MIDI Out");
    CFStringRef second = CFStringMakeConstant("MIDI Out");
    EXPECT_EQ(first, second);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
    CFRelease(first);
    CFRelease(first);
    EXPECT_STREQ(CFStringGetCStringPtr(first, kCFStringEncodingUTF8), "MIDI Out");

    CFStringRef made = MakeString("MIDI Out");
    CReleaser releaser(made);
    // A counted string with equal text compares equal to the constant and hashes the same.
    EXPECT_TRUE(CFEqual(made, first));
    EXPECT_EQ(CFHash(made), CFHash(first));
}

TEST(CoreFoundation, LastReleaseDestroysAndRetainCountsFollow)
{
    const long before = ZindelCFLiveObjectCount();
    CFStringRef string = MakeString("x");
    EXPECT_EQ(ZindelCFLiveObjectCount(), before + 1);
    // CFRetain returns its argument, which is what lets the booleans test write
    // CFRelease(CFRetain(x)).
    EXPECT_EQ(CFRetain(string), string);
    EXPECT_EQ(CFGetRetainCount(string), 2);
    CFRelease(string);
    // One release of two leaves the object alive; the second destroys it, and the live count drops
    // back.
    EXPECT_EQ(ZindelCFLiveObjectCount(), before + 1);
    CFRelease(string);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
    // Null is no object: retaining it gives null, and it has no type.
    EXPECT_EQ(CFRetain(nullptr), nullptr);
    EXPECT_EQ(CFGetTypeID(nullptr), 0u);
}

// The real framework crashes on it, so a caller that releases null must fail its own test.
TEST(CoreFoundationDeathTest, ReleasingNullStopsTheProcessWithAMessage)
{
    // EXPECT_DEATH runs the call in a child process and matches this pattern against its stderr.
    EXPECT_DEATH(CFRelease(nullptr), "CFRelease: called with NULL");
}

TEST(CoreFoundation, DataCopiesItsBytes)
{
    UInt8 bytes[] = {1, 2, 3, 0};
    CFDataRef data = CFDataCreate(kCFAllocatorDefault, bytes, sizeof bytes);
    CReleaser releaser(data);
    // Changing the caller's array after creation must not show in the data, which proves the bytes
    // were copied.
    bytes[0] = 9;
    ASSERT_EQ(CFDataGetLength(data), 4);
    EXPECT_EQ(CFDataGetBytePtr(data)[0], 1);
    EXPECT_EQ(CFDataGetBytePtr(data)[3], 0);

    CFDataRef empty = CFDataCreate(kCFAllocatorDefault, nullptr, 0);
    CReleaser emptyReleaser(empty);
    EXPECT_EQ(CFDataGetLength(empty), 0);
    // Empty data gives a null byte pointer. A negative length, or null bytes with a non-zero
    // length, make no data.
    EXPECT_EQ(CFDataGetBytePtr(empty), nullptr);
    EXPECT_EQ(CFDataCreate(kCFAllocatorDefault, bytes, -1), nullptr);
    EXPECT_EQ(CFDataCreate(kCFAllocatorDefault, nullptr, 2), nullptr);
}

TEST(CoreFoundation, NumbersConvertAndReportLoss)
{
    const SInt32 small = -7;
    const Float64 half = 0.5;
    // 2^40 does not fit in 32 bits.
    const SInt64 huge = SInt64(1) << 40;
    CFNumberRef integer = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &small);
    CFNumberRef real = CFNumberCreate(kCFAllocatorDefault, kCFNumberFloat64Type, &half);
    CFNumberRef big = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt64Type, &huge);
    CReleaser r1(integer), r2(real), r3(big);

    Float64 asReal = 0;
    EXPECT_TRUE(CFNumberGetValue(integer, kCFNumberFloat64Type, &asReal));
    EXPECT_EQ(asReal, -7.0);
    SInt32 asInteger = 0;
    // Reading 0.5 as SInt32 reports loss and gives 0. Reading 2^40 reports loss with the result
    // clamped to INT32_MAX.
    EXPECT_FALSE(CFNumberGetValue(real, kCFNumberSInt32Type, &asInteger));
    EXPECT_EQ(asInteger, 0);
    EXPECT_FALSE(CFNumberGetValue(big, kCFNumberSInt32Type, &asInteger));
    EXPECT_EQ(asInteger, INT32_MAX);
    Float32 asFloat = 0;
    // 0.5 is exact in Float32, so this read reports no loss.
    EXPECT_TRUE(CFNumberGetValue(real, kCFNumberFloat32Type, &asFloat));
    EXPECT_EQ(asFloat, 0.5f);
    EXPECT_FALSE(CFNumberIsFloatType(integer));
    EXPECT_TRUE(CFNumberIsFloatType(real));
    // The unknown type 999 is refused both on read and on create.
    EXPECT_FALSE(CFNumberGetValue(real, 999, &asReal));
    EXPECT_EQ(CFNumberCreate(kCFAllocatorDefault, 999, &half), nullptr);

    const Float64 minusSeven = -7.0;
    CFNumberRef same = CFNumberCreate(kCFAllocatorDefault, kCFNumberDoubleType, &minusSeven);
    CReleaser r4(same);
    // Equality compares values across number types: SInt32 -7 equals Float64 -7.0.
    EXPECT_TRUE(CFEqual(integer, same));
    EXPECT_FALSE(CFEqual(integer, real));
}

TEST(CoreFoundation, ArraysOfObjectsRetainTheirValuesUntilDestroyed)
{
    const long before = ZindelCFLiveObjectCount();
    // The type callbacks make the array retain what it holds. The name's count goes to 2, and the
    // string survives the caller's release until the array's own release.
    CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorDefault, 1, &kCFTypeArrayCallBacks);
    CFStringRef name = MakeString("Low");
    CFArrayAppendValue(array, name);
    CFArrayAppendValue(array, CFSTR("High"));
    EXPECT_EQ(CFGetRetainCount(name), 2);
    CFRelease(name);
    ASSERT_EQ(CFArrayGetCount(array), 2);
    EXPECT_STREQ(CFStringGetCStringPtr(static_cast<CFStringRef>(CFArrayGetValueAtIndex(array, 0)),
                                       kCFStringEncodingUTF8),
                 "Low");
    // Index 2, one past the end, and -1 both give null instead of reading outside the array.
    EXPECT_EQ(CFArrayGetValueAtIndex(array, 2), nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndex(array, -1), nullptr);
    CFRelease(array);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(CoreFoundation, ArraysWithoutCallbacksHoldPlainPointers)
{
    struct CRecord
    {
        int number;
    } records[2] = {{4}, {5}};
    // With null callbacks the pointers are stored as given and never retained, so plain structs
    // can be held; the records must outlive the array.
    CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorDefault, 2, nullptr);
    CReleaser releaser(array);
    for (const CRecord& record : records)
    {
        CFArrayAppendValue(array, &record);
    }
    EXPECT_EQ(static_cast<const CRecord*>(CFArrayGetValueAtIndex(array, 1))->number, 5);
}

TEST(CoreFoundation, DictionariesFindEqualKeysAndReleaseReplacedValues)
{
    const long before = ZindelCFLiveObjectCount();
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFStringRef key = MakeString("TVN_PluginState");
    CFStringRef first = MakeString("first");
    CFStringRef second = MakeString("second");
    CFDictionarySetValue(dictionary, key, first);
    // The constant key has equal text, so it finds the same entry: the count stays 1, and first,
    // the value replaced, is released back to the caller's single reference.
    CFDictionarySetValue(dictionary, CFSTR("TVN_PluginState"), second);
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 1);
    EXPECT_EQ(CFGetRetainCount(first), 1);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("TVN_PluginState")), second);
    // Setting the held value again keeps it alive.
    CFDictionarySetValue(dictionary, key, second);
    // The count of 2 is the caller's reference plus the dictionary's: re-setting the same value
    // neither drops nor adds a reference.
    EXPECT_EQ(CFGetRetainCount(second), 2);
    CFRelease(first);
    CFRelease(second);
    CFRelease(key);

    const void* value = nullptr;
    // A missing key gives false from the if-present call and null from the plain lookup.
    EXPECT_FALSE(CFDictionaryGetValueIfPresent(dictionary, CFSTR("missing"), &value));
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("missing")), nullptr);
    EXPECT_TRUE(CFDictionaryContainsKey(dictionary, CFSTR("TVN_PluginState")));
    CFDictionaryRemoveValue(dictionary, CFSTR("TVN_PluginState"));
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 0);
    CFRelease(dictionary);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(CoreFoundation, NestedCollectionsCompareByContentAndDieWithTheirLastOwner)
{
    const long before = ZindelCFLiveObjectCount();
    const auto make = []
    {
        CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(
            kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks);
        CFStringRef text = MakeString("Peak");
        const UInt8 bytes[] = {1, 2};
        CFDataRef data = CFDataCreate(kCFAllocatorDefault, bytes, 2);
        CFArrayAppendValue(array, text);
        CFArrayAppendValue(array, data);
        CFDictionarySetValue(dictionary, CFSTR("list"), array);
        CFRelease(text);
        CFRelease(data);
        CFRelease(array);
        return dictionary;
    };
    CFMutableDictionaryRef a = make();
    CFMutableDictionaryRef b = make();
    // Each make leaves four counted objects: the dictionary, the array, the string and the data.
    // The constant key is not counted, so two makes give 8.
    EXPECT_EQ(ZindelCFLiveObjectCount(), before + 8);
    // CFEqual compares nested content, not identity; one added key is enough to make the two
    // differ.
    EXPECT_TRUE(CFEqual(a, b));
    CFDictionarySetValue(b, CFSTR("extra"), CFSTR("x"));
    EXPECT_FALSE(CFEqual(a, b));
    CFRelease(a);
    CFRelease(b);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(CoreFoundation, URLsHoldPosixPaths)
{
    // The trailing slash does not survive: both the file-system representation and the copied path
    // come back without it, and the URL is not a directory path, since isDirectory was false.
    CFStringRef path = MakeString("/Library/Components/Halvex.component/Contents/Resources/View.bundle/");
    CReleaser pathReleaser(path);
    CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, path, kCFURLPOSIXPathStyle, false);
    CReleaser urlReleaser(url);
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(CFGetTypeID(url), CFURLGetTypeID());
    EXPECT_FALSE(CFURLHasDirectoryPath(url));
    UInt8 buffer[128];
    ASSERT_TRUE(CFURLGetFileSystemRepresentation(url, true, buffer, sizeof buffer));
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer),
                 "/Library/Components/Halvex.component/Contents/Resources/View.bundle");
    // An 8-byte buffer is too short for the path, so the call fails.
    UInt8 small[8];
    EXPECT_FALSE(CFURLGetFileSystemRepresentation(url, true, small, sizeof small));
    CFStringRef copied = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
    CReleaser copyReleaser(copied);
    EXPECT_STREQ(CFStringGetCStringPtr(copied, kCFStringEncodingUTF8),
                 "/Library/Components/Halvex.component/Contents/Resources/View.bundle");

    // An empty path, a null path and an unknown path style each make no URL.
    CFStringRef empty = MakeString("");
    CReleaser emptyReleaser(empty);
    EXPECT_EQ(CFURLCreateWithFileSystemPath(kCFAllocatorDefault, empty, kCFURLPOSIXPathStyle, false),
              nullptr);
    EXPECT_EQ(CFURLCreateWithFileSystemPath(kCFAllocatorDefault, nullptr, kCFURLPOSIXPathStyle, false),
              nullptr);
    EXPECT_EQ(CFURLCreateWithFileSystemPath(kCFAllocatorDefault, path, kCFURLPOSIXPathStyle + 1, false),
              nullptr);
}

// A data object handed to string, array or dictionary calls is recognized by its type: the string
// pointer is null, the count 0 and the lookup null.
TEST(CoreFoundation, ObjectsOfOneTypeAreNotTakenForAnother)
{
    CFDataRef data = CFDataCreate(kCFAllocatorDefault, nullptr, 0);
    CReleaser releaser(data);
    const void* object = data;
    EXPECT_EQ(CFStringGetCStringPtr(static_cast<CFStringRef>(object), kCFStringEncodingUTF8), nullptr);
    EXPECT_EQ(CFArrayGetCount(static_cast<CFArrayRef>(object)), 0);
    EXPECT_EQ(CFDictionaryGetValue(static_cast<CFDictionaryRef>(object), CFSTR("x")), nullptr);
    EXPECT_FALSE(CFEqual(data, CFSTR("")));
}

TEST(CoreFoundation, RetainAndReleaseFromTwoThreadsKeepTheCount)
{
    const long before = ZindelCFLiveObjectCount();
    CFStringRef shared = MakeString("shared");
    // Two threads each retain and release 10000 times. The count must end at 1, so no update from
    // either thread may be lost.
    const auto churn = [shared]
    {
        for (int i = 0; i < 10000; ++i)
        {
            CFRetain(shared);
            CFRelease(shared);
        }
    };
    std::thread first(churn);
    std::thread second(churn);
    first.join();
    second.join();
    EXPECT_EQ(CFGetRetainCount(shared), 1);
    CFRelease(shared);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(CoreFoundation, BooleansAreTwoImmortalConstants)
{
    const long before = ZindelCFLiveObjectCount();
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
    EXPECT_FALSE(CFBooleanGetValue(kCFBooleanFalse));
    EXPECT_EQ(CFGetTypeID(kCFBooleanTrue), CFBooleanGetTypeID());
    EXPECT_FALSE(CFEqual(kCFBooleanTrue, kCFBooleanFalse));
    // Retain and release change nothing for the constants: after an extra release they still read
    // true, and the live count is unchanged.
    CFRelease(CFRetain(kCFBooleanTrue));
    CFRelease(kCFBooleanTrue);
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);

    // Anything else reads as false.
    const int one = 1;
    CReleaser number(CFNumberCreate(kCFAllocatorDefault, kCFNumberIntType, &one));
    // A number passed as a boolean reads as false, and so does null.
    EXPECT_FALSE(CFBooleanGetValue(static_cast<CFBooleanRef>(number.Get())));
    EXPECT_FALSE(CFBooleanGetValue(nullptr));
}

TEST(CoreFoundation, DictionaryFromArraysRetainsItsPairsUntilDestroyed)
{
    const long before = ZindelCFLiveObjectCount();
    {
        // first and again are distinct objects with equal text, so the dictionary must match keys
        // by content, not by pointer.
        CReleaser first(MakeString("first")), second(MakeString("second")), again(MakeString("first"));
        const void* keys[] = {first, second, again};
        const void* values[] = {kCFBooleanTrue, kCFBooleanFalse, second};
        CReleaser dictionary(CFDictionaryCreate(kCFAllocatorDefault, keys, values, 3,
                                                &kCFTypeDictionaryKeyCallBacks,
                                                &kCFTypeDictionaryValueCallBacks));
        ASSERT_NE(dictionary.Get(), nullptr);
        auto made = static_cast<CFDictionaryRef>(dictionary.Get());
        EXPECT_EQ(CFGetTypeID(made), CFDictionaryGetTypeID());
        // A later equal key replaces the value of the earlier one.
        EXPECT_EQ(CFDictionaryGetCount(made), 2);
        EXPECT_EQ(CFDictionaryGetValue(made, CFSTR("first")), second.Get());
        EXPECT_EQ(CFDictionaryGetValue(made, CFSTR("second")), kCFBooleanFalse);
        EXPECT_EQ(CFGetRetainCount(second), 3); // held, a key and a value
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(CoreFoundation, DictionaryFromArraysRefusesArraysItCannotRead)
{
    const void* keys[] = {CFSTR("key")};
    const void* values[] = {kCFBooleanTrue};
    // A negative count, or a null key or value array with count 1, makes nothing. Null arrays with
    // count 0 make an empty dictionary.
    EXPECT_EQ(CFDictionaryCreate(kCFAllocatorDefault, keys, values, -1, &kCFTypeDictionaryKeyCallBacks,
                                 &kCFTypeDictionaryValueCallBacks),
              nullptr);
    EXPECT_EQ(CFDictionaryCreate(kCFAllocatorDefault, nullptr, values, 1, nullptr, nullptr), nullptr);
    EXPECT_EQ(CFDictionaryCreate(kCFAllocatorDefault, keys, nullptr, 1, nullptr, nullptr), nullptr);
    CReleaser empty(CFDictionaryCreate(kCFAllocatorDefault, nullptr, nullptr, 0, nullptr, nullptr));
    ASSERT_NE(empty.Get(), nullptr);
    EXPECT_EQ(CFDictionaryGetCount(static_cast<CFDictionaryRef>(empty.Get())), 0);
}

TEST(CoreFoundation, AttributedStringKeepsItsTextAndACopyOfItsAttributes)
{
    const long before = ZindelCFLiveObjectCount();
    {
        CReleaser text(MakeString("Gain \xE2\x82\xAC"));
        CFMutableDictionaryRef attributes = CFDictionaryCreateMutable(
            kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        CReleaser attributesHolder(attributes);
        CFDictionarySetValue(attributes, CFSTR("bold"), kCFBooleanTrue);
        CReleaser string(
            CFAttributedStringCreate(kCFAllocatorDefault, static_cast<CFStringRef>(text.Get()), attributes));
        ASSERT_NE(string.Get(), nullptr);
        auto made = static_cast<CFAttributedStringRef>(string.Get());
        EXPECT_EQ(CFGetTypeID(made), CFAttributedStringGetTypeID());
        EXPECT_EQ(CFAttributedStringGetString(made), text.Get());
        // The length is in UTF-16 units: five from "Gain " plus one for the three-byte character,
        // 6.
        EXPECT_EQ(CFAttributedStringGetLength(made), 6);

        // Later changes of the caller's dictionary do not reach the string.
        CFDictionarySetValue(attributes, CFSTR("bold"), kCFBooleanFalse);
        CFDictionarySetValue(attributes, CFSTR("italic"), kCFBooleanTrue);
        CFRange range{-1, -1};
        // Index 5, the last unit, falls in the one run covering the whole string, so range comes
        // back as {0, 6}. The attributes are the ones held at creation: bold is still true and
        // italic is absent.
        CFDictionaryRef kept = CFAttributedStringGetAttributes(made, 5, &range);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(CFDictionaryGetCount(kept), 1);
        EXPECT_EQ(CFDictionaryGetValue(kept, CFSTR("bold")), kCFBooleanTrue);
        EXPECT_EQ(range.location, 0);
        EXPECT_EQ(range.length, 6);

        // -1 and 6, which equals the length, lie outside the string and give no attributes.
        for (CFIndex outside : {CFIndex{-1}, CFIndex{6}})
        {
            EXPECT_EQ(CFAttributedStringGetAttributes(made, outside, nullptr), nullptr);
        }
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(CoreFoundation, AttributedStringNeedsAString)
{
    // A null string or an object of another type makes nothing. Null attributes make a string
    // whose attribute dictionary is empty.
    EXPECT_EQ(CFAttributedStringCreate(kCFAllocatorDefault, nullptr, nullptr), nullptr);
    EXPECT_EQ(
        CFAttributedStringCreate(kCFAllocatorDefault, reinterpret_cast<CFStringRef>(kCFBooleanTrue), nullptr),
        nullptr);
    EXPECT_EQ(CFAttributedStringGetString(nullptr), nullptr);
    EXPECT_EQ(CFAttributedStringGetLength(nullptr), 0);
    CReleaser plain(CFAttributedStringCreate(kCFAllocatorDefault, CFSTR("plain"), nullptr));
    ASSERT_NE(plain.Get(), nullptr);
    EXPECT_EQ(CFDictionaryGetCount(CFAttributedStringGetAttributes(
                  static_cast<CFAttributedStringRef>(plain.Get()), 0, nullptr)),
              0);
}
