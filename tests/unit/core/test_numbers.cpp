// Numbers typed by the user: both separators are decimal, nothing is a
// thousands mark, and anything that is not plainly a number is refused.
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <optional>

TEST(Numbers, BothSeparatorsAreDecimalAndNothingElseIsANumber) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"150,5", 150.5}, {"150.5", 150.5}, {" 450 ", 450}, {"-7,5", -7.5}, {"+2.5", 2.5}, {",5", 0.5},
        {"22,", 22},      {"1.000", 1},     {"1,000", 1},   {"0", 0},
        // no thousands marks, no exponents, no units, no second separator
        {"1.000,5", std::nullopt}, {"1,000.5", std::nullopt}, {"1e308", std::nullopt}, {"1E3", std::nullopt},
        {"12 cm", std::nullopt},   {"", std::nullopt},        {"-", std::nullopt},     {",", std::nullopt},
        {"1 000", std::nullopt},   {"0x10", std::nullopt},    {"inf", std::nullopt},   {"nan", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::readNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Numbers, ShownWithTheInterfaceLanguagesSeparator) {
    EXPECT_EQ(core::numberText(150.5, "D"), "150,5");
    EXPECT_EQ(core::numberText(150.5, "E"), "150.5");
    EXPECT_EQ(core::numberText(1000, "D"), "1000") << "no thousands mark";
    EXPECT_EQ(core::numberText(22.5, "D", 1), "22,5");
    EXPECT_EQ(core::numberText(-3, "E", 1), "-3.0");
    EXPECT_EQ(core::decimalSeparator("D"), ',');
    EXPECT_EQ(core::decimalSeparator("E"), '.');
}
