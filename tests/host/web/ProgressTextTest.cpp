/*
 * Checks the text form of saved progress, one "value key" line per entry, in both directions.
 * Encoding followed by decoding must return the same map, even for keys with line breaks, percent
 * signs or NUL bytes, while malformed text must be refused with the number of the offending line.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <stdexcept>
#include <string>

#include "host/web/ProgressText.h"

namespace {

using Values = std::map<std::string, std::int32_t>;

TEST(ProgressText, EveryValueAndKeyComesBackAsWritten) {
  const Values values = {{"coin", 100},
                         {"ARRVAL", 1},
                         {"DBCOUNT", 0},
                         {"low", INT_MIN},
                         {"high", INT_MAX},
                         {"a key", -3},
                         {"100%", 5},
                         {"two\nlines\r", 7},
                         {"%0A literally", 8},
                         {"host.lastLaunchDay", 20260310},
                         {std::string("nul\0after", 9), 9}};
  const std::string text = encodeProgress(values);
  EXPECT_EQ(text.find('\0'), std::string::npos);
  EXPECT_EQ(decodeProgress(text), values);
  // The entries come out in the map's key order, where capitals sort before small letters: DAY
  // precedes coin although it was listed second.
  EXPECT_EQ(encodeProgress({{"coin", 100}, {"DAY", 1}}), "1 DAY\n100 coin\n");
  EXPECT_TRUE(decodeProgress("").empty());
}

TEST(ProgressText, TextThatIsNotProgressIsRefusedWithItsLine) {
  const struct {
    std::string text;
    const char* line;
  } cases[] = {
      {"100 coin\nhello\n", "line 2"},
      {"100coin\n", "line 1"},
      {"x coin\n", "line 1"},
      {"100 \n", "line 1"},
      {" coin\n", "line 1"},
      {"99999999999 coin\n", "line 1"},
      {"1 coin\n2 coin\n", "line 2"},
      {"1 bad%zz\n", "line 1"},
      {"1.5 coin\n", "line 1"},
      {"\n", "line 1"},
      {"1 DAY\r\n5 coin\r\n", "line 1"},
      {std::string("1 DAY\n5 co\0in\n", 13), "line 2"},
  };
  for (const auto& c : cases) {
    // Just std::runtime_error is caught. A number error such as std::out_of_range from
    // 99999999999, which does not fit 32 bits, would escape and fail the test.
    try {
      decodeProgress(c.text);
      ADD_FAILURE() << "took \"" << c.text << '"';
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
    }
  }
}

}  // namespace
