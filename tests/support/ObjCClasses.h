// Run-time classes made by a test under names of its own, disposed of when the test ends.
#pragma once

#include "platform/objc/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZindelTesting
{

class CObjCClasses
{
public:
    CObjCClasses() = default;
    CObjCClasses(const CObjCClasses&) = delete;
    CObjCClasses& operator=(const CObjCClasses&) = delete;
    // Subclasses go first, so each disposal finds its class without subclasses.
    ~CObjCClasses()
    {
        for (auto cls = m_classes.rbegin(); cls != m_classes.rend(); ++cls)
        {
            objc_disposeClassPair(*cls);
        }
    }

    // A name that no other test of the process uses: the test's name, a counter and the given part.
    static std::string UniqueName(const char* part)
    {
        static int counter = 0;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(test != nullptr ? test->name() : "Test") + "_" + std::to_string(++counter) + "_" +
               part;
    }

    // Allocated under a unique name, not yet registered.
    Class Allocate(Class superclass, const char* part = "Class")
    {
        const Class cls = objc_allocateClassPair(superclass, UniqueName(part).c_str(), 0);
        if (cls != nullptr)
        {
            m_classes.push_back(cls);
        }
        return cls;
    }

    // Allocated and registered, with no methods or variables of its own.
    Class Make(Class superclass, const char* part = "Class")
    {
        const Class cls = Allocate(superclass, part);
        objc_registerClassPair(cls);
        return cls;
    }

    // Disposes of it at the end too (a class the test allocated by name).
    void Adopt(Class cls) { m_classes.push_back(cls); }

private:
    std::vector<Class> m_classes;
};

} // namespace ZindelTesting
