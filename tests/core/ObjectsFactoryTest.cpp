// Tests of the object factory: keys, first registration wins, interfaces, letter case and null ids.
#include "core/events/IValueChangedEventProvider.h"
#include "core/runtime/CObjectsFactory.h"
#include "core/runtime/InterfaceIds.h"
#include "core/runtime/TObjectFactory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{

using namespace Zindel::Runtime;

class IShape
{
public:
    // The registry keys this interface by this text, with an exact, case-sensitive comparison.
    static constexpr const char* kInterfaceId = "{A1B2C3D4-0001-4abc-9DEF-00000000A001}";
    virtual const char* GetShapeName() const = 0;
    virtual ~IShape() = default;
};

class IColoured
{
public:
    static constexpr const char* kInterfaceId = "{A1B2C3D4-0002-4abc-9DEF-00000000A002}";
    virtual int GetColour() const = 0;
    virtual ~IColoured() = default;
};

// Two interface bases, so that handing out the wrong part of the object would show.
class CSquare : public virtual IColoured, public virtual IShape
{
public:
    // The class's own registry key. Asking for the class as itself uses this text as both ids.
    static constexpr const char* kClassId = "{A1B2C3D4-0003-4abc-9DEF-00000000A003}";
    const char* GetShapeName() const override { return "square"; }
    int GetColour() const override { return 7; }
};

// Registers at static initialization, before any test runs, and keeps the result so that a test
// can check it. It makes CSquare available both as IShape and as itself.
const bool kSquareRegistered = RegisterObjectClass<CSquare, IShape>();

// A factory that makes tagged objects, to tell two factories of one key apart.
class CTagged
{
public:
    explicit CTagged(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
};

class CTaggedFactory : public IObjectFactory
{
public:
    explicit CTaggedFactory(std::string tag) : m_tag(std::move(tag)) {}
    // Both Create overloads ignore the ids and return a new CTagged, which the caller then owns.
    void* Create(const char*, const char*) override { return new CTagged(m_tag); }
    void* Create(const char* classId) override { return Create(classId, classId); }

private:
    std::string m_tag;
};

std::string CreatedTag(const char* classId, const char* interfaceId)
{
    // Casts the result to CTagged, so this may be called only with keys registered to a
    // CTaggedFactory. It deletes the object and returns "null" when nothing was made.
    const std::unique_ptr<CTagged> created(static_cast<CTagged*>(CreateObject(classId, interfaceId)));
    return created ? created->tag : "null";
}

// An id that no registration of this process has used: the registry is process-wide and keeps every
// key, so a test that registers takes new ones each time it runs (repeated or shuffled).
std::string FreshId()
{
    // The counter lives for the whole process, so ids go "...-000000000001}", "...-000000000002}"
    // and so on. "%012d" pads each number to 12 digits.
    static int next = 0;
    char id[64];
    std::snprintf(id, sizeof id, "{F0000000-0000-4000-8000-%012d}", ++next);
    return id;
}

TEST(ObjectsFactory, FirstRegistrationOfAPairStaysAndLaterOnesAreRefused)
{
    // The factories are static, so they outlive the registry entries that keep pointers to them.
    static CTaggedFactory first("first");
    static CTaggedFactory second("second");
    const std::string classKey = FreshId();
    const std::string interfaceKey = FreshId();
    const char* classId = classKey.c_str();
    const char* interfaceId = interfaceKey.c_str();

    // A second registration for the same pair is refused, and later creation still uses the first
    // factory.
    EXPECT_TRUE(RegisterObjectFactory(classId, interfaceId, &first));
    EXPECT_FALSE(RegisterObjectFactory(classId, interfaceId, &second));
    EXPECT_EQ(CreatedTag(classId, interfaceId), "first");
}

TEST(ObjectsFactory, NullFactoryIsRefusedAndLeavesTheKeyFree)
{
    static CTaggedFactory factory("later");
    const std::string classKey = FreshId();
    const char* classId = classKey.c_str();

    // A null factory is refused without taking the key, so a real factory can still register it
    // afterwards.
    EXPECT_FALSE(CObjectsFactory::GetInstance()->Register(classId, classId, nullptr));
    EXPECT_EQ(CreatedTag(classId, classId), "null");
    EXPECT_TRUE(CObjectsFactory::GetInstance()->Register(classId, classId, &factory));
    EXPECT_EQ(CreatedTag(classId, classId), "later");
}

TEST(ObjectsFactory, StaticRegistrationMakesTheClassAsItselfAndAsItsInterface)
{
    EXPECT_TRUE(kSquareRegistered);
    // The extra parentheses keep the comma inside the template arguments from splitting the
    // macro's arguments.
    EXPECT_FALSE((RegisterObjectClass<CSquare, IShape>())) << "a second registration is refused";

    // Because the bases are virtual, the IShape part lies at an offset within CSquare. The
    // returned pointer must point to that part, or the virtual call would fail.
    const std::unique_ptr<IShape> shape(CreateObject<IShape>(CSquare::kClassId));
    ASSERT_NE(shape, nullptr);
    EXPECT_STREQ(shape->GetShapeName(), "square");

    const std::unique_ptr<CSquare> square(CreateObject<CSquare>(CSquare::kClassId));
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetColour(), 7);

    // Create with the class id alone means the class asked for as itself.
    const std::unique_ptr<CSquare> alone(
        static_cast<CSquare*>(CObjectsFactory::GetInstance()->Create(CSquare::kClassId)));
    // Creating with the class id alone is the same request as (class id, class id).
    EXPECT_NE(alone, nullptr);
}

TEST(ObjectsFactory, InterfaceTheClassWasNotRegisteredForGivesNull)
{
    // CSquare implements IColoured, but it was registered only for IShape, so asking for IColoured
    // gives null.
    EXPECT_EQ(CreateObject<IColoured>(CSquare::kClassId), nullptr);
    EXPECT_EQ(CreateObject(CSquare::kClassId, "{00000000-0000-0000-0000-000000000000}"), nullptr);
    EXPECT_EQ(CreateObject<IShape>("{00000000-0000-0000-0000-000000000000}"), nullptr);
}

TEST(ObjectsFactory, IdsThatDifferOnlyInLetterCaseAreDifferentKeys)
{
    // The registered ids with one letter's case changed.
    struct Case
    {
        const char* classId;
        const char* interfaceId;
    };
    // Each case changes the case of a single letter in one id. Every one must miss, because keys
    // are compared exactly.
    const Case cases[] = {
        {"{A1B2C3D4-0003-4ABC-9DEF-00000000A003}", IShape::kInterfaceId},
        {"{a1B2C3D4-0003-4abc-9DEF-00000000A003}", IShape::kInterfaceId},
        {CSquare::kClassId, "{A1B2C3D4-0001-4abc-9DEF-00000000a001}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.classId) + " " + c.interfaceId);
        EXPECT_EQ(CreateObject(c.classId, c.interfaceId), nullptr);
    }
}

TEST(ObjectsFactory, NullIdsCountAsEmptyTexts)
{
    // Null ids find nothing in every creator, whether the shared registry or a class factory.
    EXPECT_EQ(CreateObject(nullptr, nullptr), nullptr);
    EXPECT_EQ(CObjectsFactory::GetInstance()->Create(nullptr), nullptr);
    EXPECT_EQ(TObjectFactory<CSquare>::GetInstance()->Create(nullptr, nullptr), nullptr);
    EXPECT_EQ(TObjectFactory<CSquare>::GetInstance()->Create(nullptr), nullptr);

    // Each null id beside a fresh other one, so that every run registers a new key.
    static CTaggedFactory factory("empty");
    const std::string interfaceId = FreshId();
    // A null class id is stored as the empty text. Looking it up with "" or with null finds the
    // same factory, and registering "" is then refused as a duplicate.
    EXPECT_TRUE(RegisterObjectFactory(nullptr, interfaceId.c_str(), &factory));
    EXPECT_EQ(CreatedTag("", interfaceId.c_str()), "empty");
    EXPECT_EQ(CreatedTag(nullptr, interfaceId.c_str()), "empty");
    EXPECT_FALSE(RegisterObjectFactory("", interfaceId.c_str(), &factory))
        << "null and \"\" are the same key";
    const std::string classId = FreshId();
    // The same rule holds for the interface id: null and "" name one key.
    EXPECT_TRUE(RegisterObjectFactory(classId.c_str(), nullptr, &factory));
    EXPECT_EQ(CreatedTag(classId.c_str(), ""), "empty");
    EXPECT_EQ(CreatedTag(classId.c_str(), nullptr), "empty");
    EXPECT_FALSE(RegisterObjectFactory(classId.c_str(), "", &factory)) << "null and \"\" are the same key";
}

TEST(ObjectsFactory, ClassFactoryMakesOnlyItsOwnPair)
{
    // The factory of one class and interface makes objects only for that exact pair. The class as
    // itself, the class id alone, and another class id each give null.
    TObjectFactory<CSquare, IShape>& factory = *TObjectFactory<CSquare, IShape>::GetInstance();
    const std::unique_ptr<IShape> shape(
        static_cast<IShape*>(factory.Create(CSquare::kClassId, IShape::kInterfaceId)));
    ASSERT_NE(shape, nullptr);
    EXPECT_STREQ(shape->GetShapeName(), "square");
    EXPECT_EQ(factory.Create(CSquare::kClassId, CSquare::kClassId), nullptr);
    EXPECT_EQ(factory.Create(CSquare::kClassId), nullptr) << "alone means (class id, class id)";
    EXPECT_EQ(factory.Create("{A1B2C3D4-0003-4abc-9DEF-00000000A004}", IShape::kInterfaceId), nullptr);
}

TEST(InterfaceIds, AreTheTextsThatSkinsAndStoredStateUse)
{
    struct Case
    {
        const char* id;
        const char* expected;
    };
    namespace Ids = InterfaceIds;
    // Each id is compared as text. These are the exact strings expected for each constant.
    const Case cases[] = {
        {Ids::kRefreshTime, "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}"},
        {Ids::kConstAction, "{4C631B07-8FDD-4987-9124-736B79C0F3E0}"},
        {Ids::kConstParamInfo, "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}"},
        {Ids::kCaptureParam, "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}"},
        {Ids::kCaptureCurve, "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}"},
        {Ids::kCaptureSurface, "{98B642F9-935C-4f63-94FD-66A23E6E11B2}"},
        {Ids::kCaptureString, "{1D41C51D-D802-4836-BFC9-14D33EDE6974}"},
        {Ids::kConstCaptureParam, "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}"},
        {Ids::kConstCaptureCurve, "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}"},
        {Ids::kConstCaptureSurface, "{72BCFC64-1048-4321-BA13-3A56808BD2F3}"},
        {Ids::kConstCaptureString, "{30196F3F-B5D5-4571-930A-83D3F0E32D16}"},
        {Ids::kValueChangedEventProvider, "{DC3A7CEB-F679-4717-9E05-43AA308C0208}"},
        {Ids::kConstCollection, "{678763D0-382C-4946-A1B9-5F13ACD72127}"},
        {Ids::kCollection, "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}"},
        {TIdOf<Zindel::Core::IValueChangedEventProvider>::kId, "{DC3A7CEB-F679-4717-9E05-43AA308C0208}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_STREQ(c.id, c.expected);
    }
}

} // namespace
