// Parameter values, the two-vector mux, variations with their trimming, and the legacy preset table.
#include "DspTestSupport.h"

#include "dsp/CLegacyPresets.h"
#include "dsp/CParamsValues.h"
#include "dsp/stereo/CConstParamsValuesMux.h"

#include <gtest/gtest.h>

namespace
{

using namespace Zindel::Audio::DSP;
using DspTests::MakeVariations;

TEST(ParamsValues, ReadsOutsideGiveZeroAndWritesOutsideAreIgnored)
{
    // A zero-count vector ignores every write and reads 0 at any index.
    CParamsValues empty(0);
    EXPECT_EQ(empty.GetCount(), 0);
    empty.SetValue(0, 5.0f);
    EXPECT_EQ(empty.GetValue(0), 0.0f);

    CParamsValues three(3);
    EXPECT_EQ(three.GetCount(), 3);
    three.SetValue(2, 4.0f);
    // Indices 3 and -1 lie outside the three values, so both writes are dropped and leave the
    // stored values unchanged.
    three.SetValue(3, 9.0f);
    three.SetValue(-1, 9.0f);
    EXPECT_EQ(three.GetValue(0), 0.0f);
    EXPECT_EQ(three.GetValue(2), 4.0f);
    EXPECT_EQ(three.GetValue(3), 0.0f);
    EXPECT_EQ(three.GetValue(-1), 0.0f);

    // A negative count is clamped to zero values.
    EXPECT_EQ(CParamsValues(-4).GetCount(), 0);
}

TEST(ParamsValues, CopiesAnArrayOrAnyValueVector)
{
    const float values[] = {1.5f, -2.0f};
    const CParamsValues fromArray(2, values);
    EXPECT_EQ(fromArray.GetValue(1), -2.0f);
    // The cast selects the constructor that copies from any const value vector; writing to the
    // copy afterwards leaves the source at 1.5.
    CParamsValues copy(static_cast<const Zindel::Containers::TIConstValueVector<float>&>(fromArray));
    copy.SetValue(0, 7.0f);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(fromArray.GetValue(0), 1.5f);
    const CDynamicParamsValues dynamic(2, values);
    EXPECT_EQ(CParamsValues(dynamic).GetValue(1), -2.0f);
}

TEST(ConstParamsValuesMux, ShowsTheFirstVectorThenTheSecondAskingTheirCountsEachTime)
{
    const float left[] = {1, 2, 3, 4, 5, 6};
    const float right[] = {11, 12, 13, 14, 15, 16};
    const CParamsValues first(6, left);
    const CParamsValues second(6, right);
    // Indices 0–5 read the first vector and 6–11 the second, so index 6 gives 11. Index 12, past 6
    // + 6, reads 0.
    CConstParamsValuesMux mux(&first, &second);
    EXPECT_EQ(mux.GetCount(), 12);
    EXPECT_EQ(mux.GetValue(5), 6.0f);
    EXPECT_EQ(mux.GetValue(6), 11.0f);
    EXPECT_EQ(mux.GetValue(11), 16.0f);
    EXPECT_EQ(mux.GetValue(12), 0.0f);
    EXPECT_EQ(mux.GetValue(-1), 0.0f);

    const CParamsValues shorter(2, right);
    // The count is asked of the sources each time, so swapping in a two-value vector and a null
    // second source gives 2.
    mux.SetSources(&shorter, nullptr);
    EXPECT_EQ(mux.GetCount(), 2);
    EXPECT_EQ(mux.GetValue(1), 12.0f);
    EXPECT_EQ(mux.GetValue(2), 0.0f);
}

TEST(DynamicParamsVariations, TrimsTrailingAllZeroOrdersButNeverBelowOne)
{
    struct
    {
        const char* name;
        CDynamicParamsVariations variations;
        int orders;
    } cases[] = {
        {"an order 1 of zeros goes", MakeVariations({{1, 2, 3}, {0, 0, 0}}), 1},
        {"one non-zero increment keeps it", MakeVariations({{1, 2, 3}, {0, 0.5f, 0}}), 2},
        {"one order stays whatever it holds", MakeVariations({{0, 0, 0}}), 1},
        {"zeros above a non-zero order go", MakeVariations({{1}, {2}, {0}, {0}}), 2},
        {"a zero order below a non-zero one stays", MakeVariations({{1}, {0}, {3}}), 3},
        {"orders without values go", CDynamicParamsVariations(3, 0), 1},
        {"no orders stay none", CDynamicParamsVariations(0, 4), 0},
    };
    // Trimming drops only trailing orders whose values are all zero, and keeps one order whenever
    // any exist; a set with no orders stays at zero.
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.variations.TrimZeroOrders();
        EXPECT_EQ(c.variations.GetCount(), c.orders);
    }
}

TEST(DynamicParamsVariations, GrowingTheValuesKeepsTheLeadingOnesOfEveryOrder)
{
    CDynamicParamsVariations variations = MakeVariations({{1, 2, 3, 4}, {5, 6, 7, 8}});
    // Growing from 4 to 6 values keeps the leading four of each order; order 1, index 2 reads 1 ×
    // 4 + 2 + 1 = 7.
    variations.SetValuesCount(6, false);
    ASSERT_EQ(variations.GetCount(), 2);
    for (int order = 0; order < 2; ++order)
    {
        SCOPED_TRACE(order);
        EXPECT_EQ(variations.GetAt(order).GetCount(), 6);
        for (int index = 0; index < 4; ++index)
        {
            EXPECT_EQ(variations.GetAt(order).GetValue(index), static_cast<float>(order * 4 + index + 1));
        }
    }
}

TEST(DynamicParamsVariations, OrdersComingBackIntoUseHoldTheCurrentNumberOfValues)
{
    CDynamicParamsVariations variations = MakeVariations({{1, 2}, {0, 0}});
    variations.TrimZeroOrders();
    variations.SetValuesCount(3, false);
    // The order dropped by the trim, and the new third one, come back holding the current three
    // values, not the two held before trimming.
    variations.SetOrdersCount(3, false);
    for (int order = 0; order < 3; ++order)
    {
        SCOPED_TRACE(order);
        EXPECT_EQ(variations.GetAt(order).GetCount(), 3);
    }
    EXPECT_EQ(variations.GetValuesCount(), 3);
}

TEST(DynamicParamsVariations, AnOrderOrValueOutsideReadsZeroAndIgnoresWrites)
{
    CDynamicParamsVariations variations = MakeVariations({{1, 2}});
    // An order of -1, 1 (past the only order) or 7 yields an empty vector that reads 0 and ignores
    // writes.
    for (int order : {-1, 1, 7})
    {
        SCOPED_TRACE(order);
        EXPECT_EQ(variations.GetAt(order).GetCount(), 0);
        variations.GetAt(order).SetValue(0, 3.0f);
        EXPECT_EQ(variations.GetAt(order).GetValue(0), 0.0f);
    }
    // Index 2 lies past order 0's two values, so the write is dropped.
    variations.GetAt(0).SetValue(2, 9.0f);
    EXPECT_EQ(variations.GetAt(0).GetValue(2), 0.0f);
    EXPECT_EQ(variations.GetAt(0).GetValue(-1), 0.0f);
    // The const overload of GetAt reads the same stored values.
    const CDynamicParamsVariations& readOnly = variations;
    EXPECT_EQ(readOnly.GetAt(0).GetValue(1), 2.0f);
}

TEST(DynamicParamsVariations, ResizingWithoutShrinkKeepsStorageForLaterBlocks)
{
    CDynamicParamsVariations variations(2, 6);
    // The capacity order 1 holds at six values; shrinking and regrowing both counts without shrink
    // must not change it.
    const int capacity = dynamic_cast<const CDynamicParamsValues&>(variations.GetAt(1)).GetCapacity();
    variations.SetValuesCount(1, false);
    variations.SetOrdersCount(1, false);
    variations.SetOrdersCount(2, false);
    variations.SetValuesCount(6, false);
    EXPECT_EQ(dynamic_cast<const CDynamicParamsValues&>(variations.GetAt(1)).GetCapacity(), capacity);

    // Only with shrink set does the storage come down to the one value now held.
    variations.SetValuesCount(1, true);
    EXPECT_EQ(dynamic_cast<const CDynamicParamsValues&>(variations.GetAt(1)).GetCapacity(), 1);
}

// Builds a row of the given kind holding the values 1 and 2.
CLegacyPreset Row(int kind, const char* name, const char* text = "")
{
    const float values[] = {1.0f, 2.0f};
    return CLegacyPreset(kind, CParamsValues(2, values), name, text);
}

TEST(LegacyPresets, CountsTheRowsAndTheRowsOfKindZero)
{
    // Rows of kind 0, A and C here, are counted as fixed, giving 2 out of 3.
    const CLegacyPreset rows[] = {Row(0, "A"), Row(1, "B"), Row(0, "C")};
    const CLegacyPresets table(3, rows);
    EXPECT_EQ(table.GetCount(), 3);
    EXPECT_EQ(table.GetFixedCount(), 2);
    EXPECT_STREQ(table.GetAt(1).GetName(), "B");
    EXPECT_EQ(table.GetAt(1).GetKind(), 1);
    // The table holds its own copies of the names, so the pointers differ even though the text
    // matches.
    EXPECT_NE(table.GetAt(0).GetName(), rows[0].GetName());

    // Either a zero count or a null row array gives a table with no rows and no fixed rows.
    const CLegacyPresets noCount(0, rows);
    const CLegacyPresets noRows(3, nullptr);
    for (const CLegacyPresets* empty : {&noCount, &noRows})
    {
        EXPECT_EQ(empty->GetCount(), 0);
        EXPECT_EQ(empty->GetFixedCount(), 0);
    }
}

TEST(LegacyPresets, AnIndexOutsideGivesAnEmptyRow)
{
    const CLegacyPreset rows[] = {Row(0, "A")};
    const CLegacyPresets table(1, rows);
    // Both -1 and 1 lie outside the single row, so each gives a row with a null name and no
    // values.
    for (int index : {-1, 1})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(table.GetAt(index).GetName(), nullptr);
        EXPECT_EQ(table.GetAt(index).GetValues().GetCount(), 0);
    }
}

TEST(LegacyPreset, KeepsAbsentTextsAbsentAndOwnsCopiesOfTextsAndValues)
{
    // A null text stays null, while an empty text becomes a non-null empty string.
    const CLegacyPreset noText(0, CParamsValues(0), "Name", nullptr);
    EXPECT_EQ(noText.GetText(), nullptr);
    const CLegacyPreset emptyText = Row(0, "Name", "");
    ASSERT_NE(emptyText.GetText(), nullptr);
    EXPECT_STREQ(emptyText.GetText(), "");

    const float values[] = {3.0f, 4.0f};
    CParamsValues source(2, values);
    const CLegacyPreset preset(0, source, "Name", "Text");
    // The preset copied the values on construction, so the later write to the source does not show
    // through.
    source.SetValue(0, 99.0f);
    EXPECT_EQ(preset.GetValues().GetValue(0), 3.0f);
    EXPECT_EQ(preset.GetValues().GetCount(), 2);

    // Copying a preset duplicates its name storage as well as its text and values.
    const CLegacyPreset copy(preset);
    EXPECT_STREQ(copy.GetText(), "Text");
    EXPECT_NE(copy.GetName(), preset.GetName());
    EXPECT_EQ(copy.GetValues().GetValue(1), 4.0f);
}

} // namespace
