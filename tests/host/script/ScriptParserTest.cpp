/*
 * Checks the play-through script parser on text in memory and on real files: which commands it
 * accepts, what they become, and how it refuses the rest. Refusals are ScriptError exceptions, and
 * the tests compare parts of their messages, because the line number and the wording are what a
 * script's writer gets to see. The limits on time, file size, drag moves and quoted text are
 * tested on the refused side, and several also at the last value still allowed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/script/ScriptError.h"
#include "host/script/ScriptParser.h"

namespace {

using K = ScriptCommand::Kind;

// The name only labels error messages, which then start with "s.txt:" and the line number; no such
// file is opened.
std::vector<ScriptCommand> parse(const std::string& text) {
  std::istringstream in(text);
  return parseScript(in, "s.txt");
}

// The input also mixes in a comment line, a blank line, a trailing comment and a CRLF ending, none
// of which may disturb the commands.
TEST(ScriptParser, ReadsEveryCommand) {
  auto c = parse(
      "# a play-through\n"
      "at 3.5 tap 420 548\n"
      "\n"
      "at 4.0 down 100 200   # finger on\n"
      "at 4.1 move 150 250\n"
      "at 4.2 up 150 250\r\n"
      "at 5.0 drag 1.5 60 100 200 300 200 100 200\n"
      "at 6.0 back\n"
      "at 6.5 shot out/home.png\n"
      "at 6.6 tree\n"
      "at 9 quit\n"
      "at 9.5 store coin -3\n");
  // Twelve lines, less the comment and the blank one.
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(c[0].kind, K::Tap);
  EXPECT_DOUBLE_EQ(c[0].at, 3.5);
  EXPECT_EQ(c[0].points.at(0), (eng::Vec2{420, 548}));
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].kind, K::Down);
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[2].kind, K::Move);
  EXPECT_EQ(c[3].kind, K::Up);
  EXPECT_EQ(c[4].kind, K::Drag);
  EXPECT_DOUBLE_EQ(c[4].duration, 1.5);
  EXPECT_EQ(c[4].moves, 60);
  // After the duration and the number of moves come six numbers, read as three x, y pairs.
  ASSERT_EQ(c[4].points.size(), 3u);
  EXPECT_EQ(c[4].points[1], (eng::Vec2{300, 200}));
  EXPECT_EQ(c[5].kind, K::Back);
  EXPECT_EQ(c[6].kind, K::Shot);
  EXPECT_EQ(c[6].path, "out/home.png");
  EXPECT_EQ(c[7].kind, K::Tree);
  EXPECT_EQ(c[8].kind, K::Quit);
  EXPECT_DOUBLE_EQ(c[8].at, 9);
  EXPECT_EQ(c[9].kind, K::Store);
  // A store command keeps its key in `path` and its number, which may be negative, in `value`.
  EXPECT_EQ(c[9].path, "coin");
  EXPECT_EQ(c[9].value, -3);
}

// `message` is only a part of the expected error text, searched for anywhere in it.
struct BadLine {
  const char* text;
  const char* message;
};

class ScriptParserRefuses : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserRefuses, NamingFileLineAndWhatWasExpected) {
  std::string script = std::string("at 1 tree\n") + GetParam().text + "\nat 9 quit\n";
  try {
    parse(script);
    FAIL() << "accepted: " << GetParam().text;
  } catch (const ScriptError& e) {
    std::string msg = e.what();
    // rfind with position 0 can only match at the very start, so this asks whether the message
    // begins with the prefix.
    EXPECT_EQ(msg.rfind("s.txt:2: ", 0), 0u) << msg;
    EXPECT_NE(msg.find(GetParam().message), std::string::npos) << msg;
  }
}

// Several cases sit just past a limit: 2147483648 is one more than a 32-bit integer holds, and a
// drag at 604000 lasting 801 seconds would end at 604801. Others look nearly right: "nan" is
// refused as a time, "out/.png" has nothing before its extension, and in "x.PNG.txt" only the last
// extension counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParserRefuses,
    ::testing::Values(
        BadLine{"tap 1 2", "expected 'at TIME COMMAND"}, BadLine{"at", "expected 'at TIME COMMAND"},
        BadLine{"at 1", "expected 'at TIME COMMAND"}, BadLine{"at soon tap 1 2", "expected a time"},
        BadLine{"at -1 tap 1 2", "the time must be 0 or more"}, BadLine{"at nan tap 1 2", "expected a time"},
        BadLine{"at 1 tap 3", "expected 'at T tap X Y'"},
        BadLine{"at 1 tap 3 4 5", "expected 'at T tap X Y'"},
        BadLine{"at 1 tap x 4", "expected an x coordinate, got 'x'"},
        BadLine{"at 1 down 3 y", "expected a y coordinate, got 'y'"},
        BadLine{"at 1 move 3", "expected 'at T move X Y'"}, BadLine{"at 1 up", "expected 'at T up X Y'"},
        BadLine{"at 1 drag 1 10 5 5", "expected 'at T drag SECONDS MOVES"},
        BadLine{"at 1 drag 1 10 5 5 6", "expected 'at T drag SECONDS MOVES"},
        BadLine{"at 1 drag 1 0 5 5 6 6", "the number of moves must be a whole number"},
        BadLine{"at 1 drag 1 2.5 5 5 6 6", "the number of moves must be a whole number"},
        BadLine{"at 1 drag -1 2 5 5 6 6", "the drag's duration must be 0 or more"},
        BadLine{"at 1 back now", "expected 'at T back'"}, BadLine{"at 1 tree all", "expected 'at T tree'"},
        BadLine{"at 1 shot", "expected 'at T shot FILE.png'"},
        BadLine{"at 1 shot a.png b.png", "expected 'at T shot FILE.png'"},
        BadLine{"at 1 jump 3 4", "unknown command 'jump'"},
        BadLine{"at 1 store coin", "expected 'at T store KEY N'"},
        BadLine{"at 1 store coins 5", "unknown key 'coins'"},
        BadLine{"at 1 store coin 2147483648", "expected a 32-bit integer, got '2147483648'"},
        BadLine{"at 1 store coin 1.5", "expected a 32-bit integer"},
        BadLine{"at 604800.5 tap 1 2", "the time must be at most 604800 seconds (one week)"},
        BadLine{"at 1e12 tap 1 2", "the time must be at most 604800 seconds (one week)"},
        BadLine{"at 604000 drag 801 2 5 5 6 6", "the drag must end by 604800 seconds"},
        BadLine{"at 1 shot /tmp/x.png", "a shot's path is relative to the working folder"},
        BadLine{"at 1 shot //x.png", "a shot's path is relative to the working folder"},
        BadLine{"at 1 shot ../x.png", "may not leave the working folder with '..'"},
        BadLine{"at 1 shot out/../../x.png", "may not leave the working folder with '..'"},
        BadLine{"at 1 shot out/..", "a shot is written to a FILE.png"},
        BadLine{"at 1 shot notes.txt", "a shot is written to a FILE.png"},
        BadLine{"at 1 shot out/.png", "a shot is written to a FILE.png"},
        BadLine{"at 1 shot out/x.png/", "a shot is written to a FILE.png"},
        BadLine{"at 1 shot x.PNG.txt", "a shot is written to a FILE.png"}));

// The accepted side of the same limits. The drag ends at 604799 + 1 = 604800 exactly, and the dots
// in "a..b.png" are part of a file name, not a step up to the parent folder.
TEST(ScriptParser, TakesTheLongestTimeAndShotPathsBelowTheWorkingFolder) {
  auto c = parse(
      "at 604800 tap 1 2\n"
      "at 604799 drag 1 2 5 5 6 6\n"
      "at 1 shot x.png\n"
      "at 1 shot ./out/deep/x.png\n"
      "at 1 shot a..b.png\n");
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[3].path, "./out/deep/x.png");
}

// A huge word is quoted by its start only, wherever it stands on a line.
class ScriptParserQuotes : public ::testing::TestWithParam<const char*> {};

TEST_P(ScriptParserQuotes, AShortPrefixOfAHugeWord) {
  std::string huge(1000000, '7');
  // The x makes the word invalid as a number too, so it is refused as a malformed word wherever a
  // time, coordinate or count is expected.
  huge[3] = 'x';
  std::string line = GetParam();
  // W stands once in each pattern and marks where the huge word goes.
  line.replace(line.find('W'), 1, huge);
  try {
    parse(line + "\n");
    FAIL() << "accepted: " << GetParam();
  } catch (const ScriptError& e) {
    std::string msg = e.what();
    // On failure only the first 400 characters are printed, so a message that did quote the whole
    // word would not flood the output.
    EXPECT_LT(msg.size(), 300u) << msg.substr(0, 400);
    EXPECT_NE(msg.find("'777x777"), std::string::npos) << msg.substr(0, 400);
    EXPECT_NE(msg.find("(1000000 bytes)"), std::string::npos) << msg.substr(0, 400);
  }
}

INSTANTIATE_TEST_SUITE_P(Words, ScriptParserQuotes,
                         ::testing::Values("W 1 tap 1 2", "at W tap 1 2", "at 1 W 1 2", "at 1 tap W 2",
                                           "at 1 drag W 2 5 5 6 6", "at 1 drag 1 W 5 5 6 6", "at 1 shot W"));

TEST(ScriptParser, AScriptLargerThanFourMegabytesIsRefusedWithoutReadingItAll) {
  // The process id keeps test runs going on at the same time from sharing one file.
  auto path =
      std::filesystem::temp_directory_path() / ("fairyday-big-" + std::to_string(::getpid()) + ".txt");
  {
    // The block closes the stream, so everything is written out before loadScript opens the file.
    std::ofstream out(path);
    std::string comment(1023, '#');
    // 4096 lines of 1023 characters and a newline make 4,194,304 bytes, exactly 4 MB. They are all
    // comments, so size is the only thing that could be refused.
    for (int i = 0; i < 4 * 1024; ++i) out << comment << '\n';
  }
  EXPECT_NO_THROW(loadScript(path.string())) << "exactly 4 MB is a script";
  // One byte over the limit. The temporary stream closes at the end of this statement, before the
  // file is read again.
  std::ofstream(path, std::ios::app) << "\n";
  try {
    loadScript(path.string());
    FAIL() << "accepted";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("is larger than 4 MB"), std::string::npos) << e.what();
  }
  std::filesystem::remove(path);
}

TEST(ScriptParser, MissingFileIsAScriptError) {
  // This check proves that the call throws, so the try block below needs no FAIL and only looks at
  // the message.
  EXPECT_THROW(loadScript("/nonexistent/script.txt"), ScriptError);
  try {
    loadScript("/nonexistent/script.txt");
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot read script /nonexistent/script.txt"), std::string::npos);
  }
  // A directory exists but is no script, and must end in the same kind of error.
  EXPECT_THROW(loadScript("/"), ScriptError);
}

}  // namespace

namespace {

// The limit is on the moves of all drags together, since each drag here is accepted by itself.
// Twenty of them ask for 2,000,000 moves and pass; the twenty-first would make 2,100,000 and is
// refused at its own line.
TEST(ScriptParser, AScriptWhoseDragsWouldFillMemoryIsRefusedAtTheLineThatTipsIt) {
  std::string text;
  for (int i = 0; i < 21; ++i) text += "at " + std::to_string(i) + " drag 1 100000 0 0 10 10\n";
  try {
    parse(text);
    FAIL() << "accepted";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("s.txt:21:"), std::string::npos) << e.what();
  }
  // Times run from 0 to 20, so "at 20" starts the last line, and cutting there leaves the twenty
  // drags that still fit.
  text.resize(text.rfind("at 20"));
  EXPECT_EQ(parse(text).size(), 20u);
}

}  // namespace
