// Tests of the MIDI controller: the sizes and identity of its collections and its last message.
#include "plugin/midi/CMIDIController.h"

#include <gtest/gtest.h>

namespace
{

using Zindel::Audio::Plugin::CMIDIController;
using Zindel::Audio::Plugin::IMIDIController;
using Zindel::DataModel::Objects::kCurveLinear;

TEST(MIDIController, HoldsDefaultSettingsForItsInputsAndOutputs)
{
    // Seven inputs and no outputs, so the output and automation lists are expected to be empty.
    CMIDIController controller(7, 0);
    const IMIDIController& view = controller;
    ASSERT_EQ(view.GetInputCCSettings().GetCount(), 7);
    EXPECT_EQ(view.GetOutputCCSettings().GetCount(), 0);
    EXPECT_EQ(view.GetAutomationSettings().GetCount(), 0);
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        const auto& setting = view.GetInputCCSettings().GetAt(i);
        EXPECT_EQ(setting.GetChannel(), 0);
        EXPECT_EQ(setting.GetNumber(), 0);
        EXPECT_FALSE(setting.IsEnabled());
        EXPECT_EQ(setting.GetMin(), 0.0f);
        EXPECT_EQ(setting.GetMax(), 0.0f);
        EXPECT_EQ(setting.GetCurve(), kCurveLinear);
    }

    // The automation list is sized with the output count, 3 here, and its settings start enabled,
    // unlike the disabled input defaults.
    CMIDIController withOutputs(1, 3);
    ASSERT_EQ(withOutputs.GetOutputCCSettings().GetCount(), 3);
    ASSERT_EQ(withOutputs.GetAutomationSettings().GetCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(withOutputs.GetAutomationSettings().GetAt(i).IsEnabled());
    }
}

TEST(MIDIController, LastMessageStartsAtZero)
{
    CMIDIController controller(1, 1);
    IMIDIController& view = controller;
    // A new controller's last message reads zero for channel, controller and value.
    EXPECT_EQ(view.GetLastMessage().GetChannel(), 0);
    EXPECT_EQ(view.GetLastMessage().GetController(), 0);
    EXPECT_EQ(view.GetLastMessage().GetValue(), 0);
}

TEST(MIDIController, ReadOnlyAndWritableFormsGiveTheSameObjects)
{
    CMIDIController controller(2, 2);
    IMIDIController& writable = controller;
    const IMIDIController& readOnly = controller;
    // Equal addresses show that the const and non-const getters return the same objects, not
    // copies.
    EXPECT_EQ(&readOnly.GetInputCCSettings(), &writable.GetInputCCSettings());
    EXPECT_EQ(&readOnly.GetOutputCCSettings(), &writable.GetOutputCCSettings());
    EXPECT_EQ(&readOnly.GetAutomationSettings(), &writable.GetAutomationSettings());
    // The input and output lists are distinct objects even though both hold two entries.
    EXPECT_NE(static_cast<const void*>(&readOnly.GetInputCCSettings()),
              static_cast<const void*>(&readOnly.GetOutputCCSettings()));

    // A change through one form shows through the other.
    writable.GetInputCCSettings().GetAt(1).SetNumber(42);
    EXPECT_EQ(readOnly.GetInputCCSettings().GetAt(1).GetNumber(), 42);
    // GetVector exposes the same storage the interface reads, so index 1 shows 42 there too.
    EXPECT_EQ(controller.GetInputCCSettings().GetVector()[1].GetNumber(), 42);
}

} // namespace
