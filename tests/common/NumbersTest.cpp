/*
 * Tests the number helpers. LeadingNumber reads whatever numeric prefix a text has. ParseNumber
 * accepts only a whole number. FormatNumber writes the general form. RoundHalfEven and ToInt16
 * round and range-check. FormatPattern renders display patterns such as "0.0%".
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "common/Numbers.h"

using namespace common;

// Spaces inside the digits are skipped ("1 2" reads 12). D or d works as an exponent mark like E
// ("2d-1" reads 0.2). A dangling "1e" reads 1, and text that starts with a letter reads 0.
TEST(Numbers, LeadingNumberReadsThePrefix) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},   {"abc", 0},  {"12", 12},      {" 12 ", 12},  {"12abc", 12}, {"-3.5", -3.5},
      {"+7", 7}, {".5", 0.5}, {"1 2", 12},     {"1e3", 1000}, {"1e", 1},     {"2.5E-1x", 0.25},
      {"-", 0},  {"W10", 0},  {"1.5D3", 1500}, {"2d-1", 0.2}, {"3D", 3},     {"105.7", 105.7},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// A machine set to a decimal-comma language reads "2.5" as 2.5 all the same.
TEST(Numbers, LeadingNumberIgnoresTheMachinesLocale) {
  // The process locale is saved so it can be put back for the tests that follow.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is missing (scripts/setup.sh)";
  const double half = LeadingNumber("2.5"), high = LeadingNumber("105.7"), low = LeadingNumber("105.2"),
               exponent = LeadingNumber("1.25D2");
  // The values are read first and the locale restored before any check runs.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(half, 2.5);
  // If the fraction were lost under a comma locale, both values would read 105 and this comparison
  // would fail.
  EXPECT_GT(high, low);
  EXPECT_EQ(exponent, 125);
}

TEST(Numbers, ParseNumberRefusesTrailingText) {
  EXPECT_EQ(ParseNumber(" 5 "), 5.0);
  EXPECT_EQ(ParseNumber("-0.25"), -0.25);
  // Text after the number, or empty text, gives no value at all, whereas LeadingNumber would give
  // 5 and 0.
  EXPECT_FALSE(ParseNumber("5x"));
  EXPECT_FALSE(ParseNumber(""));
}

TEST(Numbers, GeneralFormat) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {5, "5"},
      {5.5, "5.5"},
      {-12.25, "-12.25"},
      {0.1 + 0.2, "0.3"},
      {123456789012, "123456789012"},
      {1e16, "10000000000000000"},
      {0.0001, "0.0001"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), QString::fromUtf8(c.text)) << c.value;
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -1.5 gives -2.
TEST(Numbers, HalfToEvenAnd16BitRange) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-1.5), -2);
  // ToInt16 rounds first and then checks the range. 32767.4 rounds to 32767 and fits; 32767.6
  // rounds to 32768 and is refused.
  EXPECT_EQ(ToInt16(32767.4), 32767);
  EXPECT_FALSE(ToInt16(32767.6));
  EXPECT_FALSE(ToInt16(-40000));
}

TEST(Numbers, DisplayPatternsRoundHalfAwayFromZeroOnTheDecimalText) {
  const struct {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {0.0125, "0.0%", "1.3%"},
      {0.2345, "0.00%", "23.45%"},
      {0.05, "0.00%", "5.00%"},
      {1.5, "0.0%", "150.0%"},
      {-0.1, "0.0%", "-10.0%"},
      {-0.0004, "0.0%", "0.0%"},
      {0, "0.0%", "0.0%"},
      {0.14, "0.0%", "14.0%"},
      {0.1 + 0.2, "0.0", "0.3"},
      {4.5, "0.0", "4.5"},
      {0.28, "0.000", "0.280"},
      {2.5, "0.000", "2.500"},
      {0.9995, "0.000", "1.000"},
      {99.95, "0.0", "100.0"},
      {115.5, "#", "116"},
      {-12.5, "#", "-13"},
      {0, "#", ""},
      {0.4, "#", ""},
      {118, "#", "118"},
      {2.5, "0", "3"},
      {7, "G", "7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatPattern(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text))
        << c.value << " " << c.pattern;
}
