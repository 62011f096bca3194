// Tests of font descriptions, owned and shared fonts, the font manager's borrowing and the default font.
#include "graphics/CFont.h"
#include "graphics/CFontManager.h"
#include "graphics/CSharedFont.h"
#include "support/CFHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace Zindel::Graphics;
using ZindelTesting::TCFHolder;

namespace
{

// Counts how often the changed event runs it. Each test connects it, reads count, then disconnects
// it before it leaves scope, ahead of the description it was connected to.
class CNotifyCounter : public Zindel::Core::ICommand
{
public:
    void Execute() override { ++count; }
    int count = 0;
};

// Fills in face, height and weight, the three values the shared-font tests vary; every other field
// keeps its default.
CFontDescription Describe(const char* face, int height, int weight)
{
    CFontDescription description;
    description.SetFaceName(face);
    description.SetHeight(height);
    description.SetWeight(weight);
    return description;
}

struct SSetterCase
{
    const char* name;
    std::function<void(CFontDescription&)> change;
};

TEST(FontDescription, EachSetterNotifiesOnlyWhenTheValueChanges)
{
    // Each case sets a value that differs from the default, so the first call must notify and the
    // second, with the same value, must not; a count of 1 checks both at once.
    const SSetterCase cases[] = {
        {"face", [](CFontDescription& d) { d.SetFaceName("Serif"); }},
        {"width", [](CFontDescription& d) { d.SetWidth(3); }},
        {"height", [](CFontDescription& d) { d.SetHeight(14); }},
        {"quality", [](CFontDescription& d) { d.SetQuality(3); }},
        {"weight", [](CFontDescription& d) { d.SetWeight(700); }},
        {"italic", [](CFontDescription& d) { d.SetItalic(true); }},
        {"underline", [](CFontDescription& d) { d.SetUnderline(true); }},
        {"strike-out", [](CFontDescription& d) { d.SetStrikeOut(true); }},
        {"escapement", [](CFontDescription& d) { d.SetEscapement(90); }},
    };
    for (const SSetterCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFontDescription description;
        CNotifyCounter counter;
        // Connected per case on a fresh description, so notifications from one setter never count
        // for the next.
        description.GetChangedEvent().Connect(counter);
        c.change(description);
        c.change(description);
        EXPECT_EQ(counter.count, 1);
        description.GetChangedEvent().Disconnect(counter);
    }
}

TEST(FontDescription, NaNEscapementNeverCountsAsAChange)
{
    CFontDescription description;
    CNotifyCounter counter;
    description.GetChangedEvent().Connect(counter);
    // Setting 0 notifies nothing, which shows 0 is the default escapement. The NaN after it must
    // not count as a change either, though NaN compares unequal to every value, 0 included.
    description.SetEscapement(0);
    description.SetEscapement(std::nanf(""));
    EXPECT_EQ(counter.count, 0);
    description.GetChangedEvent().Disconnect(counter);
}

TEST(FontDescription, CopyFromCopiesNothingForTheSameFontAndEverythingOnceOtherwise)
{
    CFontDescription description = Describe("DejaVu Sans", 12, 400);
    CNotifyCounter counter;
    description.GetChangedEvent().Connect(counter);

    // Differs from description only in quality, so CopyFrom treats it as the same font: nothing is
    // copied, no event runs and quality stays at its default of 1.
    CFontDescription qualityOnly = Describe("DejaVu Sans", 12, 400);
    qualityOnly.SetQuality(3);
    description.CopyFrom(qualityOnly);
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(description.GetQuality(), 1);

    CFontDescription other = Describe("DejaVu Serif", 20, 700);
    other.SetItalic(true);
    other.SetUnderline(true);
    other.SetStrikeOut(true);
    other.SetWidth(5);
    other.SetQuality(2);
    other.SetEscapement(30);
    // Face, height and weight differ now, so everything is copied, and all nine changed fields
    // raise a single event between them.
    description.CopyFrom(other);
    EXPECT_EQ(counter.count, 1);
    EXPECT_STREQ(description.GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(description.GetHeight(), 20);
    EXPECT_EQ(description.GetWeight(), 700);
    EXPECT_TRUE(description.IsItalic());
    EXPECT_TRUE(description.IsUnderline());
    EXPECT_TRUE(description.IsStrikeOut());
    EXPECT_EQ(description.GetWidth(), 5);
    EXPECT_EQ(description.GetQuality(), 2);
    EXPECT_EQ(description.GetEscapement(), 30);
    description.GetChangedEvent().Disconnect(counter);
}

TEST(Font, MakesItsNativeFontAgainOnlyAfterAChange)
{
    CFont font(Describe("DejaVu Sans", 16, 400));
    CTFontRef first = font.GetNativeFont();
    ASSERT_NE(first, nullptr);
    // The native size is three quarters of the height here: 16 gives 12 and, after the change, 20
    // gives 15.
    EXPECT_DOUBLE_EQ(CTFontGetSize(first), 12);
    // A second call with no change in between returns the same native font rather than making a
    // new one.
    EXPECT_EQ(font.GetNativeFont(), first);
    font.SetHeight(20);
    CTFontRef second = font.GetNativeFont();
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(CTFontGetSize(second), 15);
}

TEST(Font, FromANativeFontIsFilledAndNotStale)
{
    CTFontRef native = CTFontCreateWithName(CFSTR("DejaVu Sans"), 13, nullptr);
    CFont font(native);
    // The font hands back the very native font it was given and fills its description from it:
    // size 13 comes back as height 17, that is 13 / 0.75 ≈ 17.33 as a whole number.
    EXPECT_EQ(font.GetNativeFont(), native);
    EXPECT_EQ(font.GetHeight(), 17);
    EXPECT_EQ(font.GetQuality(), 2);
    EXPECT_STREQ(font.GetFaceName(), "DejaVu Sans");

    // Clearing the native font resets the description too, to height 0 and quality 1, so nothing
    // from the old native font stays behind.
    font.SetNativeFont(nullptr);
    EXPECT_EQ(font.GetHeight(), 0);
    EXPECT_EQ(font.GetQuality(), 1);
}

TEST(Font, MadeFromNoNativeFontDrawsInTheInterfaceFace)
{
    CFont font;
    // With neither a native font nor a description, face and height are empty and 0, yet
    // GetNativeFont still makes a font, in the DejaVu Sans family.
    EXPECT_STREQ(font.GetFaceName(), "");
    EXPECT_EQ(font.GetHeight(), 0);
    CTFontRef native = font.GetNativeFont();
    ASSERT_NE(native, nullptr);
    TCFHolder<CFStringRef> family(CTFontCopyFamilyName(native));
    EXPECT_STREQ(CFStringGetCStringPtr(family, kCFStringEncodingUTF8), "DejaVu Sans");
}

TEST(Font, DetachedNativeFontBelongsToTheCaller)
{
    CFont font(Describe("DejaVu Sans", 16, 400));
    TCFHolder<CTFontRef> detached(font.DetachNativeFont());
    ASSERT_NE(detached.Get(), nullptr);
    // A retain count of 1 means the holder alone owns the detached font; the font object keeps no
    // reference to it.
    EXPECT_EQ(CFGetRetainCount(detached), 1);
    // The clone keeps the description, height 16, even after the detach, and makes a native font
    // of its own, distinct from the detached one.
    std::unique_ptr<IFont> clone(font.Clone());
    EXPECT_EQ(clone->GetHeight(), 16);
    EXPECT_NE(clone->GetNativeFont(), nullptr);
    EXPECT_NE(clone->GetNativeFont(), detached.Get());
}

class SharedFont : public testing::Test
{
protected:
    // A fresh manager per test, so reference counts start at 0 and no test sees fonts another one
    // borrowed.
    CFontManager m_manager;
};

TEST_F(SharedFont, SameFaceHeightAndWeightShareOneNativeFont)
{
    const CFontDescription bold = Describe("DejaVu Sans", 12, 700);
    auto first = std::make_unique<CSharedFont>(m_manager, bold);
    auto second = std::make_unique<CSharedFont>(m_manager, bold);
    CTFontRef native = first->GetNativeFont();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(second->GetNativeFont(), native);
    // Two shared fonts of one description count as two borrows of one entry.
    EXPECT_EQ(m_manager.GetReferenceCount(bold), 2);
    // This extra retain keeps the native font alive once both shares are gone, so its count can be
    // read: 2 after the first reset (manager and test), 1 after the last, once the manager has let
    // go. The CFRelease at the end balances it.
    CFRetain(native);
    first.reset();
    EXPECT_EQ(m_manager.GetReferenceCount(bold), 1);
    EXPECT_EQ(CFGetRetainCount(native), 2);
    second.reset();
    EXPECT_EQ(m_manager.GetReferenceCount(bold), 0);
    EXPECT_EQ(CFGetRetainCount(native), 1);
    CFRelease(native);
}

TEST_F(SharedFont, UnderlineChangeBorrowsTheSameEntryAgain)
{
    CSharedFont font(m_manager, Describe("DejaVu Sans", 12, 400));
    CTFontRef native = font.GetNativeFont();
    // Underline is none of face, height or weight, so the font keeps the same native font and the
    // entry stays at one borrow instead of two.
    font.SetUnderline(true);
    EXPECT_EQ(font.GetNativeFont(), native);
    EXPECT_EQ(m_manager.GetReferenceCount(font), 1);
}

TEST_F(SharedFont, GivesItsFontBackUnderTheKeyItBorrowedWith)
{
    const CFontDescription small = Describe("DejaVu Sans", 12, 400);
    const CFontDescription large = Describe("DejaVu Sans", 24, 400);
    {
        CSharedFont font(m_manager, small);
        font.GetNativeFont();
        // The next GetNativeFont gives back the 12 entry and borrows the 24 one, as the two counts
        // after it show.
        font.SetHeight(24);
        font.GetNativeFont();
        EXPECT_EQ(m_manager.GetReferenceCount(small), 0);
        EXPECT_EQ(m_manager.GetReferenceCount(large), 1);
        // Changed again, but destroyed before borrowing.
        font.SetHeight(36);
    }
    // The destructor gives back under 24, the key it last borrowed with. Giving back under its
    // current height of 36 would leave the 24 entry at 1.
    EXPECT_EQ(m_manager.GetReferenceCount(large), 0);
}

TEST_F(SharedFont, ClonesBorrowFromTheSameManager)
{
    CSharedFont font(m_manager, Describe("DejaVu Sans", 12, 400));
    std::unique_ptr<IFont> clone(font.Clone());
    EXPECT_EQ(clone->GetNativeFont(), font.GetNativeFont());
    EXPECT_EQ(m_manager.GetReferenceCount(font), 2);
}

TEST_F(SharedFont, ReleasingAnUnknownDescriptionDoesNothing)
{
    const CFontDescription bold = Describe("DejaVu Sans", 12, 700);
    CSharedFont font(m_manager, bold);
    font.GetNativeFont();
    // 13 differs from the borrowed 12, so the release matches no entry and the bold entry's count
    // stays 1.
    m_manager.ReleaseFont(Describe("DejaVu Sans", 13, 700));
    EXPECT_EQ(m_manager.GetReferenceCount(bold), 1);
}

TEST(FontManager, FontFilesCannotBeLoaded)
{
    // Loading is expected to fail. The unload that follows has nothing to undo and must simply
    // return.
    EXPECT_FALSE(CFontManager::LoadFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    CFontManager::UnloadFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

TEST(DefaultFont, IsTheInterfaceFontSharedOnTheProcessManager)
{
    IFont& font = CFont::GetDefaultFont();
    // Each call returns the same object.
    EXPECT_EQ(&font, &CFont::GetDefaultFont());
    EXPECT_STREQ(font.GetFaceName(), "DejaVu Sans");
    EXPECT_EQ(font.GetHeight(), 17);
    EXPECT_EQ(font.GetWeight(), 400);
    CTFontRef native = font.GetNativeFont();
    ASSERT_NE(native, nullptr);
    // 12.75 is three quarters of the height 17, the same ratio the owned fonts above show.
    EXPECT_DOUBLE_EQ(CTFontGetSize(native), 12.75);
    // At least 1, not exactly 1, because the default font borrows from the process-wide manager,
    // which other users in the process may also borrow from.
    EXPECT_GE(CFontManager::GetProcessManager().GetReferenceCount(font), 1);
    // The default description is the default font itself, reached through its IFontDescription
    // side.
    EXPECT_EQ(&CFont::GetDefaultFontDescription(), static_cast<IFontDescription*>(&font));
}

} // namespace
