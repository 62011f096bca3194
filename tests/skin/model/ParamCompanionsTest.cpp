// The derived parameters that publish a parameter's default, minimum and maximum.
#include "skin/model/CSkinModel.h"

#include "core/log/CMemMessageLog.h"
#include "support/EventLog.h"
#include "support/FakeModelObjects.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace Zindel::SkinEngine;
using Zindel::CoreUtilities::CMemMessageLog;
using Zindel::DataModel::Objects::CCaptureParam;
using Zindel::DataModel::Objects::IConstParamInfo;
using namespace ZindelTesting;

namespace
{

// The range each writable companion gets for itself: the whole float range, from -kHighest to
// kHighest.
constexpr float kHighest = std::numeric_limits<float>::max();
// Flags asking for all three companions; without Reference::kId the parameter itself is not
// published.
constexpr int kLimits = Reference::kDefault | Reference::kMin | Reference::kMax;

// A parameter "Gain" from 0 to 10 with the default 4, of the given class.
template <class TParamClass>
TParamClass* MakeGain()
{
    auto* param = new TParamClass;
    param->GetParamInfo().SetName("Gain");
    // The minimum is left as the class sets it; the companion tests expect 0.
    param->GetParamInfo().SetMax(10.0f);
    param->GetParamInfo().SetDefault(4.0f);
    return param;
}

class ParamCompanions : public ::testing::Test
{
protected:
    // Finds the read-only companion with this id and returns its description; a missing id is
    // reported as a failure naming it.
    const IConstParamInfo& InfoOf(const char* id)
    {
        auto* companion = GetTypedObject<TConstParam>(model.GetObjectsDictionary(), id, true);
        EXPECT_NE(nullptr, companion) << id;
        return companion->GetInfo();
    }

    CMemMessageLog log;
    CSkinModel model{nullptr, nullptr, &log};
    CEventLog events;
};

} // namespace

TEST_F(ParamCompanions, ModelParametersPublishWritableLimits)
{
    CCaptureParam* gain = MakeGain<CCaptureParam>();
    // Each companion is writable and named from the parameter's display name, e.g. gain.max is
    // called Gain Max and holds 10.
    ASSERT_TRUE(model.AddParam("gain", gain, Reference::kId | kLimits, 1));
    auto& objects = model.GetObjectsDictionary();
    const struct
    {
        const char* id;
        const char* name;
        float value;
    } cases[] = {{"gain.default", "Gain Default", 4.0f},
                 {"gain.min", "Gain Min", 0.0f},
                 {"gain.max", "Gain Max", 10.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        TParam* companion = GetTypedObject<TParam>(objects, c.id, true);
        ASSERT_NE(nullptr, companion);
        EXPECT_EQ(c.value, companion->GetValue());
        EXPECT_STREQ(c.name, companion->GetInfo().GetName());
        EXPECT_EQ(-kHighest, companion->GetInfo().GetMin());
        EXPECT_EQ(kHighest, companion->GetInfo().GetMax());
        EXPECT_EQ(c.value, companion->GetInfo().GetDefault());
        // Each companion writes its id and a space into the event log when its value changes.
        events.Watch(companion->GetValueChangedEvent(), c.id + std::string(" "));
    }

    // Writing 5 into gain.max moves the parameter's own maximum, and all three companions then
    // report a change, not only gain.max.
    GetTypedObject<TParam>(objects, "gain.max", true)->SetValue(5.0f);
    EXPECT_EQ(0.0f, gain->GetInfo().GetMin());
    EXPECT_EQ(5.0f, gain->GetInfo().GetMax());
    EXPECT_EQ(5.0f, GetTypedObject<TParam>(objects, "gain.max", true)->GetValue());
    EXPECT_EQ("gain.default gain.min gain.max ", events.Take());
    // 8 is above the new maximum, so the value is limited to 5.
    gain->SetValue(8.0f);
    EXPECT_EQ(5.0f, gain->GetValue());
    EXPECT_EQ(0, log.GetMessageCount());
}

TEST_F(ParamCompanions, OtherParametersPublishReadOnlyLimitsPinnedToTheirValue)
{
    // A wrapper rather than a model parameter gets read-only companions only, and without
    // Reference::kId there is no gain object at all.
    auto* wrapper = MakeGain<CFakeParamWrapper>();
    ASSERT_TRUE(model.AddParam("gain", static_cast<TParamWrapper*>(wrapper), kLimits, 1));
    auto& objects = model.GetObjectsDictionary();
    EXPECT_EQ(nullptr, objects.GetObject("gain"));
    for (const char* id : {"gain.default", "gain.min", "gain.max"})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(nullptr, GetTypedObject<TParam>(objects, id, false));
    }
    // Each companion's range is pinned to its value except the default's: gain.min runs from 0 to
    // 0, gain.max from 10 to 10, while gain.default keeps 0 to 10.
    const struct
    {
        const char* id;
        float value;
        float min;
        float max;
    } cases[] = {{"gain.default", 4.0f, 0.0f, 10.0f},
                 {"gain.min", 0.0f, 0.0f, 0.0f},
                 {"gain.max", 10.0f, 10.0f, 10.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        const IConstParamInfo& info = InfoOf(c.id);
        EXPECT_EQ(c.value, GetTypedObject<TConstParam>(objects, c.id, true)->GetValue());
        EXPECT_EQ(c.min, info.GetMin());
        EXPECT_EQ(c.max, info.GetMax());
        EXPECT_EQ(c.value, info.GetDefault());
    }
    // They read through the source's description and report its changes.
    auto* max = GetTypedObject<TConstParam>(objects, "gain.max", true);
    events.Watch(max->GetValueChangedEvent(), 'm');
    // A new maximum of 8 on the wrapper shows in gain.max and raises its event once.
    wrapper->GetParamInfo().SetMax(8.0f);
    EXPECT_EQ(8.0f, max->GetValue());
    EXPECT_EQ("m", events.Take());
}

TEST_F(ParamCompanions, OnlyTheAskedLimitsArePublishedAndATakenNameFailsAlone)
{
    model.AddParam("gain.min", new CCaptureParam, Reference::kId, 1);
    // gain.min is already taken, so that companion fails: the call returns false and logs one
    // message, yet gain and gain.max are still added; gain.default was not asked for.
    EXPECT_FALSE(model.AddParam("gain", MakeGain<CCaptureParam>(),
                                Reference::kId | Reference::kMin | Reference::kMax, 1));
    EXPECT_EQ(1, log.GetMessageCount(0));
    EXPECT_NE(nullptr, model.GetObjectsDictionary().GetObject("gain"));
    EXPECT_NE(nullptr, GetTypedObject<TParam>(model.GetObjectsDictionary(), "gain.max", true));
    EXPECT_EQ(nullptr, model.GetObjectsDictionary().GetObject("gain.default"));
}
