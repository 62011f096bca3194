// A fixture whose tests run under a decimal-comma locale, the process's previous locale put back after.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace ZindelTesting
{

// Fails the test when the machine lacks the locale (scripts/deps generates it), and checks that the C
// library really writes numbers with a comma under it.
class CCommaLocaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/deps generates this locale";
        char probe[16];
        std::snprintf(probe, sizeof(probe), "%.1f", 0.5);
        ASSERT_STREQ(probe, "0,5");
    }
    void TearDown() override { std::setlocale(LC_ALL, m_saved.c_str()); }

private:
    std::string m_saved;
};

} // namespace ZindelTesting
