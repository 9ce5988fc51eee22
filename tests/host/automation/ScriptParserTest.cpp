/*
 * Runs short play scripts through the parser and checks the commands, or the error that names the
 * offending line. Text is parsed from memory under the made-up file name s.txt, which therefore
 * appears in the messages. Good input is checked field by field, and bad lines come from a table
 * and are placed between two good ones. The remaining tests cover files that cannot be read and a
 * limit on the total size of the drags.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/ScriptError.h"
#include "host/ScriptParser.h"

namespace {

using K = ScriptCommand::Kind;

std::vector<ScriptCommand> parse(const std::string& text) {
  std::istringstream in(text);
  return parseScript(in, "s.txt");
}

TEST(ScriptParser, ReadsEveryCommand) {
  // Mixes in what the parser has to step over: a comment line, an empty line, a comment behind a
  // command and a Windows line ending.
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
      "at 9 quit\n");
  // Eleven lines give nine commands, as the comment and the empty line produce none.
  ASSERT_EQ(c.size(), 9u);
  EXPECT_EQ(c[0].kind, K::Tap);
  EXPECT_DOUBLE_EQ(c[0].at, 3.5);
  EXPECT_EQ(c[0].points.at(0), (eng::Vec2{420, 548}));
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].kind, K::Down);
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[2].kind, K::Move);
  EXPECT_EQ(c[3].kind, K::Up);
  EXPECT_EQ(c[4].kind, K::Drag);
  // After the word drag come the seconds, the number of moves and then x y pairs: six numbers make
  // the three points checked here.
  EXPECT_DOUBLE_EQ(c[4].duration, 1.5);
  EXPECT_EQ(c[4].moves, 60);
  ASSERT_EQ(c[4].points.size(), 3u);
  EXPECT_EQ(c[4].points[1], (eng::Vec2{300, 200}));
  EXPECT_EQ(c[5].kind, K::Back);
  EXPECT_EQ(c[6].kind, K::Shot);
  EXPECT_EQ(c[6].path, "out/home.png");
  EXPECT_EQ(c[7].kind, K::Tree);
  EXPECT_EQ(c[8].kind, K::Quit);
  EXPECT_DOUBLE_EQ(c[8].at, 9);
}

// `text` is one script line, and `message` a fragment of the error it should cause.
struct BadLine {
  const char* text;
  const char* message;
};

class ScriptParserRefuses : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserRefuses, NamingFileLineAndWhatWasExpected) {
  // The bad line is the second of three, so an error that named the first or last line would be
  // noticed.
  std::string script = std::string("at 1 tree\n") + GetParam().text + "\nat 9 quit\n";
  try {
    parse(script);
    // Reached when nothing was thrown; without it an accepted bad line would pass the test
    // unnoticed.
    FAIL() << "accepted: " << GetParam().text;
  } catch (const ScriptError& e) {
    std::string msg = e.what();
    // Searching backwards from position 0 can match just at the start, so this checks that the
    // message begins with the file and line.
    EXPECT_EQ(msg.rfind("s.txt:2: ", 0), 0u) << msg;
    EXPECT_NE(msg.find(GetParam().message), std::string::npos) << msg;
  }
}

// The cases separate text that is no number from a number out of range: nan gets "expected a
// time", while -1 is told to be 0 or more. A drag needs at least two complete points, so both a
// single pair and a pair with a stray third number are refused with the usage text.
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
        BadLine{"at 1 jump 3 4", "unknown command 'jump'"}));

TEST(ScriptParser, MissingFileIsAScriptError) {
  EXPECT_THROW(loadScript("/nonexistent/script.txt"), ScriptError);
  try {
    // The file is loaded a second time because EXPECT_THROW checks the type but gives no access to
    // the message.
    loadScript("/nonexistent/script.txt");
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot read script /nonexistent/script.txt"), std::string::npos);
  }
  // A directory can be opened like a file on some systems and then fails on reading, so this takes
  // a different route to the same error.
  EXPECT_THROW(loadScript("/"), ScriptError);
}

}  // namespace

namespace {

TEST(ScriptParser, AScriptWhoseDragsWouldFillMemoryIsRefusedAtTheLineThatTipsIt) {
  std::string text;
  for (int i = 0; i < 21; ++i) text += "at " + std::to_string(i) + " drag 1 100000 0 0 10 10\n";
  try {
    parse(text);
    FAIL() << "accepted";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("s.txt:21:"), std::string::npos) << e.what();
  }
  // Cuts off the last line, the one at time 20, to show that the twenty before it are accepted.
  text.resize(text.rfind("at 20"));
  EXPECT_EQ(parse(text).size(), 20u);
}

}  // namespace
