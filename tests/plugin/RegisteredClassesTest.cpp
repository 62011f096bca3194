// Every plug-in class id registered with the object factory creates its object, and nothing else does.
#include "core/runtime/CObjectsFactory.h"
#include "core/serialization/ISerializable.h"
#include "plugin/midi/CMIDICCSetting.h"
#include "plugin/settings/CAudioPluginDefaultSettings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

namespace
{

using namespace Zindel::Audio::Plugin;
using Zindel::Runtime::CreateObject;

// The test's own record of the ids, kept apart from the code's.
struct SRegisteredClass
{
    const char* classId;
    // Creates the object under (class id, class id) and checks what it is.
    void (*expectCreated)(const SRegisteredClass& row);
};

void ExpectMIDICCSetting(const SRegisteredClass& row)
{
    // Registered with its class id as both ids, the object is handed out as the class itself.
    const std::unique_ptr<CMIDICCSetting> asPair(
        static_cast<CMIDICCSetting*>(CreateObject(row.classId, row.classId)));
    ASSERT_NE(asPair, nullptr);
    EXPECT_STREQ(asPair->GetTypeId(), row.classId);
    EXPECT_EQ(asPair->GetCurve(), Zindel::DataModel::Objects::kCurveLinear);
    EXPECT_FALSE(asPair->IsEnabled());

    const std::unique_ptr<CMIDICCSetting> asItself(CreateObject<CMIDICCSetting>(row.classId));
    ASSERT_NE(asItself, nullptr);
    EXPECT_NE(asItself.get(), asPair.get());
    const std::unique_ptr<CMIDICCSetting> byClassIdAlone(
        static_cast<CMIDICCSetting*>(Zindel::Runtime::CObjectsFactory::GetInstance()->Create(row.classId)));
    ASSERT_NE(byClassIdAlone, nullptr);
    EXPECT_STREQ(byClassIdAlone->GetTypeId(), row.classId);
}

const SRegisteredClass kRegisteredClasses[] = {
    {"{F6541269-6409-4db8-B203-22D1BA7AD106}", &ExpectMIDICCSetting},
};

std::string WithOtherLetterCase(const char* id)
{
    std::string changed = id;
    for (char& c : changed)
    {
        if (std::isalpha(static_cast<unsigned char>(c)))
        {
            c = std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                            : static_cast<char>(std::toupper(c));
            break;
        }
    }
    return changed;
}

TEST(RegisteredClasses, EveryPluginClassIdCreatesItsObject)
{
    for (const SRegisteredClass& row : kRegisteredClasses)
    {
        SCOPED_TRACE(row.classId);
        row.expectCreated(row);
    }
}

TEST(RegisteredClasses, PluginClassIdsFindNothingUnderOtherInterfacesOrInOtherLetterCase)
{
    const char* const otherInterfaces[] = {"", "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}",
                                           "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}"};
    for (const SRegisteredClass& row : kRegisteredClasses)
    {
        SCOPED_TRACE(row.classId);
        for (const char* interfaceId : otherInterfaces)
        {
            EXPECT_EQ(CreateObject(row.classId, interfaceId), nullptr) << interfaceId;
        }
        const std::string otherCase = WithOtherLetterCase(row.classId);
        EXPECT_EQ(CreateObject(otherCase.c_str(), otherCase.c_str()), nullptr);
        EXPECT_EQ(CreateObject(row.classId, otherCase.c_str()), nullptr);
    }
}

// The default settings carry a class id but exist once per process: nobody creates them by id.
TEST(RegisteredClasses, DefaultSettingsAreNotRegistered)
{
    const char* id = "{E3E4C470-BBE8-4383-BC84-49C4C2313F9E}";
    EXPECT_STREQ(CAudioPluginDefaultSettings::kClassId, id);
    EXPECT_EQ(CreateObject(id, id), nullptr);
}

} // namespace
