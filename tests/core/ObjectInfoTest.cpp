// Tests of the object description (texts and change notifications) and the product record.
#include "core/events/ICommand.h"
#include "core/runtime/CObjectInfo.h"
#include "core/runtime/CProductInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using Zindel::DataModel::CObjectInfo;
using Zindel::DataModel::IConstObjectInfo;
using Zindel::DataModel::Objects::CProductInfo;

// Counts notifications and records the description's texts as they are at each one.
class CRecorder : public Zindel::Core::ICommand
{
public:
    // Connects in the constructor and disconnects in the destructor, so the event never keeps a
    // destroyed recorder. The recorder must not outlive the info it listens to. Each notification
    // stores "name|comment" as it is at that moment, which shows whether the texts were already
    // stored when the notification came.
    explicit CRecorder(const IConstObjectInfo& info) : m_info(info) { info.GetChangedEvent().Connect(*this); }
    ~CRecorder() override { m_info.GetChangedEvent().Disconnect(*this); }
    void Execute() override { seen.push_back(std::string(m_info.GetName()) + "|" + m_info.GetComment()); }

    std::vector<std::string> seen;

private:
    const IConstObjectInfo& m_info;
};

TEST(ObjectInfo, NullTextsReadAsEmpty)
{
    // Null texts are read back as empty texts, never as null.
    const CObjectInfo info(nullptr, nullptr);
    EXPECT_STREQ(info.GetName(), "");
    EXPECT_STREQ(info.GetComment(), "");
}

TEST(ObjectInfo, EverySetterNotifiesOnceAfterStoringEvenWhenTheTextIsUnchanged)
{
    struct Case
    {
        const char* label;
        std::function<void(CObjectInfo&)> set;
        const char* seen;
    };
    // Each setter must notify exactly once, even when the text is unchanged. A null name is seen
    // as empty. "own name as comment" passes a pointer into the info's own storage.
    const Case cases[] = {
        {"new name", [](CObjectInfo& i) { i.SetName("Gain"); }, "Gain|dB"},
        {"same name", [](CObjectInfo& i) { i.SetName("Level"); }, "Level|dB"},
        {"null name", [](CObjectInfo& i) { i.SetName(nullptr); }, "|dB"},
        {"new comment", [](CObjectInfo& i) { i.SetComment("decibels"); }, "Level|decibels"},
        {"same comment", [](CObjectInfo& i) { i.SetComment("dB"); }, "Level|dB"},
        {"own name as comment", [](CObjectInfo& i) { i.SetComment(i.GetName()); }, "Level|Level"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A fresh info and recorder per case keeps the notifications apart. The recorder is
        // destroyed before the info, because locals are destroyed in reverse order of declaration.
        CObjectInfo info("Level", "dB");
        CRecorder recorder(info);
        c.set(info);
        EXPECT_EQ(recorder.seen, std::vector<std::string>{c.seen});
    }
}

TEST(ObjectInfo, CopyFromNotifiesOnceAfterBothTextsChanged)
{
    CObjectInfo info("Level", "dB");
    const CObjectInfo source("Frequency", "Hz");
    CRecorder recorder(info);

    // A single notification is expected, and it must already see both new texts.
    info.CopyFrom(source);

    EXPECT_EQ(recorder.seen, std::vector<std::string>{"Frequency|Hz"});
}

// A description with one more field, copied by its own CopyFrom.
class CUnitInfo : public CObjectInfo
{
public:
    using CObjectInfo::operator=;
    // Copies the texts first, then sets the extra field, and only then notifies, so listeners see
    // the whole new state. The test's single expected notification shows that CopyTextsFrom itself
    // does not notify.
    void CopyFrom(const IConstObjectInfo& source) override
    {
        CopyTextsFrom(source);
        unit = "copied";
        NotifyChanged();
    }
    std::string unit;
};

TEST(ObjectInfo, AssignmentGoesThroughTheDerivedCopy)
{
    CUnitInfo info;
    const CObjectInfo source("Mid", "peak");
    CRecorder recorder(info);

    // Assigning from the interface must reach this override, which the "copied" unit and the one
    // notification confirm.
    info = static_cast<const IConstObjectInfo&>(source);

    EXPECT_EQ(info.unit, "copied");
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"Mid|peak"});
}

TEST(ObjectInfo, CopyingFromItselfKeepsTheTexts)
{
    CObjectInfo info("Level", "dB");
    // Copying from itself must not lose the texts while they are being replaced.
    info.CopyFrom(info);
    EXPECT_STREQ(info.GetName(), "Level");
    EXPECT_STREQ(info.GetComment(), "dB");
}

TEST(ProductInfo, KeepsOwnCopiesAndNullTextsStayNull)
{
    char name[] = "Halvex";
    const CProductInfo product(name, "3.53", nullptr, nullptr);
    // The buffer is changed after construction, so the expected "Halvex" shows that the product
    // holds its own copy.
    name[0] = 'X';

    EXPECT_STREQ(product.GetName(), "Halvex");
    EXPECT_STREQ(product.GetVersion(), "3.53");
    // Unlike CObjectInfo, null texts stay null here and do not become empty.
    EXPECT_EQ(product.GetCopyright(), nullptr);
    EXPECT_EQ(product.GetComment(), nullptr);
}

TEST(ProductInfo, CopyTakesEveryTextOfTheSource)
{
    const CProductInfo source("Halvex", "3.53", "(c) maker", nullptr);
    // Both the converting constructor from the interface and the plain copy constructor are
    // checked.
    const CProductInfo copy(static_cast<const Zindel::DataModel::Objects::IConstProductInfo&>(source));
    const CProductInfo plainCopy(source);

    for (const CProductInfo* product : {&copy, &plainCopy})
    {
        EXPECT_STREQ(product->GetName(), "Halvex");
        EXPECT_STREQ(product->GetVersion(), "3.53");
        EXPECT_STREQ(product->GetCopyright(), "(c) maker");
        EXPECT_EQ(product->GetComment(), nullptr);
        // Different pointers for an equal text show that the copy owns its own storage.
        EXPECT_NE(product->GetName(), source.GetName()) << "the copy owns its texts";
    }
}

} // namespace
