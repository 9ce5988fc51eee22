/*
 * Checks that eng::toJsonLine writes valid JSON in well-formed UTF-8 whatever bytes a text holds.
 * Each case is written to a line, the raw bytes are inspected, and the line is parsed again to
 * compare the text that comes back. Good text must survive unchanged, and bad bytes must come back
 * as replacement characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/EventLog.h"
#include "tests/host/MiniJson.h"
#include "tests/host/script/Utf8Check.h"

namespace {

struct Text {
  const char* name;
  std::string in;
  std::string kept;  // the string as the parsed line gives it back
};

class TraceLine : public ::testing::TestWithParam<Text> {};

// Whatever bytes a field holds (a path, a file name, a message), its line is valid JSON in UTF-8.
TEST_P(TraceLine, IsValidJsonWhateverTheBytes) {
  const std::string& in = GetParam().in;
  // The text is used as a value and also as a key, since both have to be escaped and repaired in
  // the same way.
  std::string line = eng::toJsonLine({1.5, "error", {{"message", in}, {in, true}}});
  EXPECT_TRUE(test::isUtf8(line)) << line;
  for (char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "no raw control characters";
  test::Json j = test::Json::parse(line);
  EXPECT_EQ(j["message"].s, GetParam().kept);
  EXPECT_TRUE(j[GetParam().kept].b);
}

// U+FFFD, the Unicode replacement character, in UTF-8.
const std::string kReplaced = "\xEF\xBF\xBD";

// One replacement stands for each bad byte, not for each broken sequence: the two bytes left of a
// cut three-byte character give two. Some literals are split because a hex escape runs on as long
// as hex digits follow, so "\x80b" would take the b into the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, TraceLine,
    ::testing::Values(
        Text{"Plain", "out/home.png", "out/home.png"},
        Text{"QuotesAndBackslashes", "a \"b\" \\c", "a \"b\" \\c"},
        Text{"ControlCharacters", "a\nb\tc\rd", "a\nb\tc\rd"},
        Text{"TwoThreeAndFourByteCharacters", "f\xC3\xA9\xE2\x82\xAC\xF0\x9F\xA7\x9A",
             "f\xC3\xA9\xE2\x82\xAC\xF0\x9F\xA7\x9A"},
        Text{"StrayBytes",
             "a\xFF\xFE"
             "b",
             "a" + kReplaced + kReplaced + "b"},
        Text{"LoneContinuationByte",
             "a\x80"
             "b",
             "a" + kReplaced + "b"},
        Text{"TruncatedAtTheEnd", "a\xE2\x82", "a" + kReplaced + kReplaced},
        Text{"LeadByteBeforeAscii",
             "\xC3"
             "b",
             kReplaced + "b"},
        Text{"Overlong", "\xC0\xAF\xE0\x80\xAF", kReplaced + kReplaced + kReplaced + kReplaced + kReplaced},
        Text{"Surrogate", "\xED\xA0\x80", kReplaced + kReplaced + kReplaced},
        Text{"BeyondTheLastCodePoint", "\xF4\x90\x80\x80", kReplaced + kReplaced + kReplaced + kReplaced}),
    [](const ::testing::TestParamInfo<Text>& test) { return std::string(test.param.name); });

}  // namespace
