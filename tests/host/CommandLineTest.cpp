/*
 * Checks how parseCommandLine turns a list of arguments into a HostOptions and what it says when
 * it refuses them. The parser fills an options object passed to it and returns an error text that
 * is empty on success. Accepted command lines go through a helper that expects no error, while
 * refused ones come from a table pairing arguments with a piece of the expected message. The last
 * tests cover limits, very long input and the usage text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/CommandLine.h"

namespace {

// A parse error is reported together with the arguments, but the options are still returned, so
// the caller's own checks run as well.
HostOptions parsed(const std::vector<std::string>& args) {
  HostOptions o;
  std::string error = parseCommandLine(args, o);
  EXPECT_EQ(error, "") << "for " << ::testing::PrintToString(args);
  return o;
}

TEST(CommandLine, ReadsEveryFlag) {
  HostOptions o =
      parsed({"--headless", "--script", "s.txt", "--trace", "-", "--store", "p.db", "--start", "Scene_Age",
              "--window", "1080x2400", "--seed", "42", "--until", "12.5", "--ads", "sim"});
  EXPECT_TRUE(o.headless);
  // A lone dash counts as a value, not as a flag, which is why the `-` given to --trace reaches
  // tracePath unchanged.
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.tracePath, "-");
  EXPECT_EQ(o.storePath, "p.db");
  EXPECT_EQ(o.startScene, "Scene_Age");
  EXPECT_EQ(o.windowWidth, 1080);
  EXPECT_EQ(o.windowHeight, 2400);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_DOUBLE_EQ(o.until.value(), 12.5);
  EXPECT_EQ(o.adsMode(), HostOptions::Ads::Sim);
}

TEST(CommandLine, DefaultsDependOnTheHost) {
  HostOptions window = parsed({});
  EXPECT_FALSE(window.headless);
  EXPECT_EQ(window.windowWidth, 540);
  EXPECT_EQ(window.windowHeight, 925);
  // With no --ads given, the mode follows from the host: Sim with a window, Log when headless. An
  // explicit --ads wins over both, as the headless case with sim below shows.
  EXPECT_EQ(window.adsMode(), HostOptions::Ads::Sim);
  // An unset limit is an empty optional, so it cannot be mistaken for a limit of 0 seconds.
  EXPECT_FALSE(window.until.has_value());
  EXPECT_EQ(parsed({"--headless"}).adsMode(), HostOptions::Ads::Log);
  // A value may also be joined to its flag with an equals sign.
  EXPECT_EQ(parsed({"--headless", "--ads=sim"}).adsMode(), HostOptions::Ads::Sim);
  // This is 2^32 - 1, the largest seed accepted; the refusal table holds the next number up.
  EXPECT_EQ(parsed({"--seed=4294967295"}).seed, 4294967295u);
}

// The message is a fragment, so the rest of the wording can change without breaking a case.
struct BadCase {
  std::vector<std::string> args;
  const char* message;
};

class CommandLineRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineRefuses, WithAClearMessage) {
  HostOptions o;
  std::string error = parseCommandLine(GetParam().args, o);
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << "got: " << error;
}

// A value with a single dash, such as -540x925 or -1, is taken as the value and refused for its
// range or form, while a following --headless means that the value is absent. The --demo case is
// refused for a combination of flags, not for one bad value. The limits are tested close by: 0 for
// a window side, 4294967296 for the seed and 604800.5 for --until.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefuses,
    ::testing::Values(
        BadCase{{"--fast"}, "unknown flag --fast"}, BadCase{{"--play-alone"}, "unknown flag --play-alone"},
        BadCase{{"-x"}, "unknown flag -x"}, BadCase{{"game.txt"}, "unexpected argument 'game.txt'"},
        BadCase{{"--script"}, "--script needs a value"},
        BadCase{{"--script", "--headless"}, "--script needs a value"},
        BadCase{{"--trace"}, "--trace needs a value"}, BadCase{{"--until"}, "--until needs a value"},
        BadCase{{"--headless=1"}, "--headless takes no value"},
        BadCase{{"--window", "540"}, "--window expects WIDTHxHEIGHT"},
        BadCase{{"--window", "540x"}, "--window expects WIDTHxHEIGHT"},
        BadCase{{"--window", "ax925"}, "--window expects WIDTHxHEIGHT"},
        BadCase{{"--window", "540x925x2"}, "--window expects WIDTHxHEIGHT"},
        BadCase{{"--window", "-540x925"}, "--window sizes must be between"},
        BadCase{{"--window", "0x925"}, "--window sizes must be between"},
        BadCase{{"--window", "99999x925"}, "--window sizes must be between"},
        BadCase{{"--seed", "-1"}, "--seed expects a whole number"},
        BadCase{{"--seed", "4294967296"}, "--seed expects a whole number"},
        BadCase{{"--seed", "1.5"}, "--seed expects a whole number"},
        BadCase{{"--until", "soon"}, "--until expects a number of seconds"},
        BadCase{{"--until", "-3"}, "--until expects a number of seconds"},
        BadCase{{"--until", "inf"}, "--until expects a number of seconds"},
        BadCase{{"--ads", "real"}, "--ads expects sim or log"},
        BadCase{{"--headless", "--demo", "--ads", "sim"}, "--demo plays with ads only recorded"},
        BadCase{{"--until", "604800.5"}, "at most 604800 (one week)"},
        BadCase{{"--until", "1e12"}, "at most 604800 (one week)"}));

TEST(CommandLine, AWeekIsTheLongestUntilAndAHugeValueIsQuotedShort) {
  // The limit itself is allowed; half a second more is refused in the table above.
  EXPECT_EQ(*parsed({"--until", "604800"}).until, 604800);
  HostOptions o;
  // A million digits overflow a number and would swamp a message that quoted them in full.
  std::string huge(1000000, '9');
  for (const auto& args :
       {std::vector<std::string>{"--seed", huge}, std::vector<std::string>{"--until", huge},
        std::vector<std::string>{"--window", huge}, std::vector<std::string>{huge},
        std::vector<std::string>{"--" + huge}}) {
    // The same options object is reused for each refusal, since just the error text is examined.
    std::string error = parseCommandLine(args, o);
    EXPECT_FALSE(error.empty());
    EXPECT_LT(error.size(), 200u) << error.substr(0, 300);
    // The shortened quote states a length. This prefix fits both 1000000 and 1000002, the lengths
    // without and with the two leading dashes.
    EXPECT_NE(error.find("... (100000"), std::string::npos) << error.substr(0, 300);
  }
}

TEST(CommandLine, HelpListsEveryFlag) {
  std::string help = usageText();
  for (const char* flag : {"--headless", "--script FILE", "--trace FILE", "--store PATH", "--start SCENE",
                           "--window WxH", "--seed N", "--until T", "--ads sim|log", "--help"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  // Asking for help is a successful parse that sets a flag; the parser returns no error for it.
  EXPECT_TRUE(parsed({"--help"}).help);
}

}  // namespace
