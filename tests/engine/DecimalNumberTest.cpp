/*
 * Checks that parseDecimal takes plain decimal text and nothing else, and that decimalText writes
 * numbers it can read back unchanged. A table of texts drives the first test, a list of values the
 * second.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DecimalNumber.h"

namespace {

struct DecimalCase {
  const char* text;
  bool read;
  double value;
};

// What the number readers of scripts, flags and particle files take: plain decimals only.
const DecimalCase kDecimalCases[] = {
    {"0", true, 0},       {"3.5", true, 3.5},     {"-2", true, -2},    {".5", true, 0.5}, {"5.", true, 5},
    {"1e3", true, 1000},  {"2.5E-1", true, 0.25}, {"1e+2", true, 100}, {"", false, 0},    {"-", false, 0},
    {".", false, 0},      {"+1", false, 0},       {" 1", false, 0},    {"1 ", false, 0},  {"1e", false, 0},
    {"1e+", false, 0},    {"0x10", false, 0},     {"inf", false, 0},   {"nan", false, 0}, {"1e999", false, 0},
    {"1e-999", false, 0}, {"--1", false, 0},      {"1.2.3", false, 0}, {"3,5", false, 0},
};

TEST(DecimalNumber, ReadsPlainDecimalsAndNothingElse) {
  for (const DecimalCase& c : kDecimalCases) {
    // No case yields -7, so finding it afterwards proves that a refused text left the output
    // untouched.
    double v = -7;
    EXPECT_EQ(eng::parseDecimal(c.text, v), c.read) << '"' << c.text << '"';
    EXPECT_EQ(v, c.read ? c.value : -7) << '"' << c.text << "\" is left alone when refused";
  }
}

TEST(DecimalNumber, TextReadsBackAsTheSameNumber) {
  for (double d : {0.0, 3600.0, -100000.0, 0.1, 1.0 / 3, 1048576.0, 1e-300}) {
    double back = 0;
    ASSERT_TRUE(eng::parseDecimal(eng::decimalText(d), back)) << eng::decimalText(d);
    // Compared exactly, so the text for 1.0 / 3 must carry enough digits to restore every bit.
    EXPECT_EQ(back, d);
  }
  EXPECT_EQ(eng::decimalText(36000), "36000");
  EXPECT_EQ(eng::decimalText(-100000), "-100000");
  EXPECT_EQ(eng::decimalText(0.25), "0.25");
}

}  // namespace
