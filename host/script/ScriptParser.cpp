/*
 * Turns an input script into a list of commands, stopping at the first bad line with a
 * ScriptError. loadScript reads the file up to a size limit and passes the text to parseScript,
 * which cuts each line into words and has parseLine check them and fill one ScriptCommand. Line
 * carries the script's name and line number, so that a failure can say where it happened. Shot
 * paths are checked twice: parseLine looks at the spelling alone, and loadScript then looks at
 * what is on the disk, once the whole script has parsed.
 */
#include "host/script/ScriptParser.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/DecimalNumber.h"
#include "host/script/ScriptError.h"
#include "host/script/ShortQuote.h"
#include "store/StoreKeys.h"

namespace {

constexpr int kMaxDragMoves = 100000;
// All drags of one script together: enough for hours of play, far from what memory can hold.
constexpr long long kMaxScriptMoves = 2000000;
// Hours of play take a few hundred kilobytes.
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

bool number(const std::string& s, double& out) { return eng::parseDecimal(s, out); }

struct Line {
  const std::string& name;
  int number;
  std::vector<std::string> words;

  [[noreturn]] void fail(const std::string& what) const {
    throw ScriptError(name + ":" + std::to_string(number) + ": " + what);
  }
  // The index is not checked here, so callers must first have made sure that the line has word i.
  double num(std::size_t i, const char* what) const {
    double v = 0;
    if (!::number(words[i], v)) fail(std::string("expected ") + what + ", got " + shortQuote(words[i]));
    return v;
  }
  void expectCount(std::size_t n, const char* usage) const {
    if (words.size() != n) fail(std::string("expected '") + usage + "'");
  }
};

std::vector<std::string> pathParts(const std::string& path) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    out.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return out;
}

// Shots stay below the working folder and are pictures: nothing else can be overwritten by a script.
std::string shotPathProblem(const std::string& path) {
  const std::string ext = ".png";
  std::string file = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  // The name must be longer than the extension, so "pics/.png" is refused. A path that gets past
  // this is not empty, which front() below relies on.
  if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0)
    return "a shot is written to a FILE.png, got " + shortQuote(path);
  if (path.front() == '/') return "a shot's path is relative to the working folder, got " + shortQuote(path);
  for (const std::string& part : pathParts(path))
    if (part == "..")
      return "a shot's path may not leave the working folder with '..', got " + shortQuote(path);
  return {};
}

// A shot whose path runs through a symlink that already exists is refused before anything runs;
// the writer also refuses to follow one made while the game runs.
void checkShotTargets(const std::vector<ScriptCommand>& script, const std::string& name) {
  for (const ScriptCommand& c : script) {
    if (c.kind != ScriptCommand::Kind::Shot) continue;
    std::vector<std::string> parts = pathParts(c.path);
    std::string prefix;
    // Looks at each existing prefix in turn: for "a/./b.png" these are "a" and "a/b.png". lstat
    // looks at a link itself, not at its target, and so can tell that it is one.
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].empty() || parts[i] == ".") continue;
      prefix += (prefix.empty() ? "" : "/") + parts[i];
      struct stat st {};
      if (::lstat(prefix.c_str(), &st) != 0) break;
      Line line{name, c.line, {}};
      if (S_ISLNK(st.st_mode))
        line.fail("a shot is never written through a symlink: " + shortQuote(prefix) + " is one");
      bool last = i + 1 == parts.size();
      if (last && !S_ISREG(st.st_mode)) line.fail("the shot " + shortQuote(c.path) + " is not a file");
      if (!last && !S_ISDIR(st.st_mode))
        line.fail("the shot's folder " + shortQuote(prefix) + " is not a folder");
    }
  }
}

ScriptCommand parseLine(const Line& l) {
  const auto& w = l.words;
  if (w[0] != "at") l.fail("expected 'at TIME COMMAND ...', got " + shortQuote(w[0]));
  if (w.size() < 3) l.fail("expected 'at TIME COMMAND ...'");
  ScriptCommand c;
  c.line = l.number;
  c.at = l.num(1, "a time in seconds");
  if (c.at < 0) l.fail("the time must be 0 or more, got " + shortQuote(w[1]));
  if (c.at > kMaxScriptSeconds)
    l.fail("the time must be at most " + std::to_string(int(kMaxScriptSeconds)) +
           " seconds (one week), got " + shortQuote(w[1]));
  const std::string& cmd = w[2];
  using K = ScriptCommand::Kind;
  auto point = [&](K kind, const char* usage) {
    l.expectCount(5, usage);
    c.kind = kind;
    c.points = {{l.num(3, "an x coordinate"), l.num(4, "a y coordinate")}};
  };
  if (cmd == "tap") {
    point(K::Tap, "at T tap X Y");
  } else if (cmd == "down") {
    point(K::Down, "at T down X Y");
  } else if (cmd == "move") {
    point(K::Move, "at T move X Y");
  } else if (cmd == "up") {
    point(K::Up, "at T up X Y");
  } else if (cmd == "drag") {
    const char* usage = "at T drag SECONDS MOVES X1 Y1 X2 Y2 [X Y ...]";
    // Five words come before the points, and two points take four more, hence at least 9 words.
    // After the fifth the count must be even: 11 words make three points, 10 leave an x without
    // its y.
    if (w.size() < 9 || (w.size() - 5) % 2 != 0) l.fail(std::string("expected '") + usage + "'");
    c.kind = K::Drag;
    c.duration = l.num(3, "the drag's duration in seconds");
    if (c.duration < 0) l.fail("the drag's duration must be 0 or more, got " + shortQuote(w[3]));
    // The start alone was checked above. A drag at 604000 lasting 1000 seconds would end at
    // 605000, past the limit of 604800.
    if (c.at + c.duration > kMaxScriptSeconds)
      l.fail("the drag must end by " + std::to_string(int(kMaxScriptSeconds)) + " seconds (one week), got " +
             shortQuote(w[3]));
    // Read as a double and checked before the cast, so "2.5" or a number too large for an int is
    // refused instead of being cut or overflowing.
    double moves = l.num(4, "the number of moves");
    if (moves < 1 || moves > kMaxDragMoves || moves != std::floor(moves))
      l.fail("the number of moves must be a whole number from 1 to " + std::to_string(kMaxDragMoves) +
             ", got " + shortQuote(w[4]));
    c.moves = static_cast<int>(moves);
    for (std::size_t i = 5; i + 1 < w.size(); i += 2)
      c.points.push_back({l.num(i, "an x coordinate"), l.num(i + 1, "a y coordinate")});
  } else if (cmd == "back" || cmd == "tree" || cmd == "quit") {
    l.expectCount(3, cmd == "back" ? "at T back" : cmd == "tree" ? "at T tree" : "at T quit");
    c.kind = cmd == "back" ? K::Back : cmd == "tree" ? K::Tree : K::Quit;
  } else if (cmd == "shot") {
    l.expectCount(4, "at T shot FILE.png");
    c.kind = K::Shot;
    c.path = w[3];
    if (std::string problem = shotPathProblem(c.path); !problem.empty()) l.fail(problem);
  } else if (cmd == "store") {
    l.expectCount(5, "at T store KEY N");
    c.kind = K::Store;
    c.path = w[3];
    if (!isStoredKey(c.path)) l.fail("unknown key " + shortQuote(c.path));
    const std::string& text = w[4];
    // from_chars reports a value outside 32 bits as an error, and stops at the first character it
    // cannot use. For "12x" it succeeds with 12, so only the comparison of `end` with the end of
    // the word refuses it.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), c.value);
    if (error != std::errc() || end != text.data() + text.size())
      l.fail("expected a 32-bit integer, got " + shortQuote(text));
  } else {
    l.fail("unknown command " + shortQuote(cmd) +
           " (expected tap, down, move, up, drag, back, shot, tree, quit or store)");
  }
  return c;
}

}  // namespace

std::vector<ScriptCommand> parseScript(std::istream& in, const std::string& name) {
  std::vector<ScriptCommand> out;
  std::string text;
  int number = 0;
  long long moves = 0;
  while (std::getline(in, text)) {
    ++number;
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    Line line{name, number, {}};
    std::istringstream words(text);
    for (std::string w; words >> w;) line.words.push_back(w);
    if (line.words.empty()) continue;
    out.push_back(parseLine(line));
    // Commands other than drags add 0. Twenty drags of 100000 moves reach the limit exactly and
    // pass; one more move fails on its own line.
    moves += out.back().moves;
    if (moves > kMaxScriptMoves)
      line.fail("the script's drags add up to more than " + std::to_string(kMaxScriptMoves) + " moves");
  }
  return out;
}

std::vector<ScriptCommand> loadScript(const std::string& path) {
  std::error_code ec;
  // On Linux a folder can be opened for reading and fails only at the first read, so it is sorted
  // out here with a clear message. An error in the query itself leaves the matter to the open
  // below.
  if (std::filesystem::is_directory(path, ec))
    throw ScriptError("cannot read script " + path + ": it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError("cannot read script " + path + ": " + std::strerror(errno));
  // Read no more than a script may hold: a device or a huge file is refused, not read to the end.
  std::string text(kMaxScriptBytes + 1, '\0');
  // A file shorter than the buffer sets the stream's eof and fail bits, which is the normal case;
  // only bad() means a read error. The one byte beyond the limit lets a file of exactly the limit
  // pass and gives a longer one away.
  in.read(text.data(), std::streamsize(text.size()));
  if (in.bad()) throw ScriptError("cannot read script " + path + ": " + std::strerror(errno));
  if (std::size_t(in.gcount()) > kMaxScriptBytes)
    throw ScriptError("cannot read script " + path + ": it is larger than " +
                      std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MB");
  text.resize(std::size_t(in.gcount()));
  std::istringstream lines(text);
  std::vector<ScriptCommand> script = parseScript(lines, path);
  checkShotTargets(script, path);
  return script;
}
