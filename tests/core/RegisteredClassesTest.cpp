// Every class that the libraries register at load time can be created through the object factory:
// proof that the linker kept each registering unit. Add a row for every class that registers.
#include "core/runtime/CObjectsFactory.h"
#include "core/serialization/CDataBuffer.h"

#include <gtest/gtest.h>

namespace
{

struct CRegisteredClass
{
    const char* classId;
    const char* interfaceId;
    // Destroys the created object through the interface it was asked for.
    void (*destroy)(void*);
};

template <class I>
void Destroy(void* object)
{
    delete static_cast<I*>(object);
}

constexpr const char* kDataBufferId = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

const CRegisteredClass kRegisteredClasses[] = {
    {kDataBufferId, kDataBufferId, &Destroy<Zindel::Serialization::CDataBuffer>},
};

TEST(RegisteredClasses, EveryRegisteredClassIdCreatesAnObject)
{
    for (const CRegisteredClass& registered : kRegisteredClasses)
    {
        SCOPED_TRACE(registered.classId);
        void* object = Zindel::Runtime::CreateObject(registered.classId, registered.interfaceId);
        EXPECT_NE(object, nullptr);
        if (object != nullptr)
        {
            registered.destroy(object);
        }
    }
}

TEST(RegisteredClasses, DataBufferIsCreatedOnlyAsItself)
{
    Zindel::Serialization::CDataBuffer* buffer =
        Zindel::Runtime::CreateObject<Zindel::Serialization::CDataBuffer>(kDataBufferId);
    ASSERT_NE(buffer, nullptr);
    EXPECT_STREQ(buffer->GetClassId(), kDataBufferId);
    delete buffer;
    EXPECT_EQ(Zindel::Runtime::CreateObject(kDataBufferId, "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}"),
              nullptr);
}

} // namespace
