/*
 * Turns the program's arguments into HostOptions and prints the help from the same table, so a
 * flag added there is both parsed and documented. parseCommandLine() splits each argument into a
 * name and a value, finds the table row and lets its `apply` check and store the value. Rules
 * between flags are checked only after the last argument. Errors travel as text all the way up,
 * with an empty string meaning success.
 */
#include "host/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DecimalNumber.h"
#include "host/script/ScriptParser.h"
#include "host/script/ShortQuote.h"

namespace {

constexpr int kMinWindow = 16;
constexpr int kMaxWindow = 8192;
constexpr long long kMaxMonkeyEvents = 1000000000;

// Accepts a whole decimal number and nothing around it: from_chars skips no spaces and takes no
// plus sign, and the end check refuses "12px". A number too large for long long fails through
// `ec`. `out` may already be changed when this returns false, as "12px" leaves 12 in it.
bool parseInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool parseDouble(const std::string& s, double& out) { return eng::parseDecimal(s, out); }

std::string parseWindow(const std::string& v, HostOptions& o) {
  auto x = v.find('x');
  long long w = 0, h = 0;
  // Splits at the first x, so "540x925" gives 540 and 925, while "540x925x2" fails because "925x2"
  // is not a number. The missing x must be tested first, as the substr calls depend on its
  // position.
  if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h))
    return "--window expects WIDTHxHEIGHT in pixels, for example 540x925; got " + shortQuote(v);
  if (w < kMinWindow || h < kMinWindow || w > kMaxWindow || h > kMaxWindow)
    return "--window sizes must be between " + std::to_string(kMinWindow) + " and " +
           std::to_string(kMaxWindow) + " pixels; got " + shortQuote(v);
  // Both sizes are stored only after both pass the range check, which also makes the narrowing to
  // int lossless.
  o.windowWidth = static_cast<int>(w);
  o.windowHeight = static_cast<int>(h);
  return {};
}

// One row of the flag table. `name` includes its dashes and is compared whole; `value` is the
// placeholder shown in the help and in the error for a missing value. `apply` returns an empty
// string on success, else the message for the user.
struct Flag {
  const char* name;
  const char* value;  // nullptr for a flag without a value
  const char* help;
  std::function<std::string(const std::string&, HostOptions&)> apply;
};

const std::vector<Flag>& flags() {
  // Built once on first use and kept for the life of the program, so pointers to its rows stay
  // valid. Row order is the order of the help text.
  static const std::vector<Flag> table = {
      {"--headless", nullptr,
       "no window: fixed 1/60 s steps as fast as the CPU allows; frames are drawn only for `shot`",
       [](const std::string&, HostOptions& o) {
         o.headless = true;
         return std::string();
       }},
      {"--script", "FILE", "play timed input from FILE (see the Automation section of README.md)",
       [](const std::string& v, HostOptions& o) {
         o.scriptPath = v;
         return std::string();
       }},
      {"--trace", "FILE", "write every observable event as JSON Lines to FILE; - is standard output",
       [](const std::string& v, HostOptions& o) {
         o.tracePath = v;
         return std::string();
       }},
      {"--store", "PATH",
       "the progress store file (default: the user's data folder; headless: kept in memory)",
       [](const std::string& v, HostOptions& o) {
         o.storePath = v;
         return std::string();
       }},
      {"--start", "SCENE", "start on the named scene class instead of Scene_Home",
       [](const std::string& v, HostOptions& o) {
         o.startScene = v;
         return std::string();
       }},
      {"--window", "WxH", "window (or offscreen picture) size in pixels, default 540x925", parseWindow},
      {"--seed", "N",
       "seed of the pseudo-random generator, 0 to 4294967295 (default: 1 headless, random in a window)",
       [](const std::string& v, HostOptions& o) {
         long long n = 0;
         // Parsed as long long so that 4294967296 or -1 is seen and refused here instead of
         // wrapping in the cast below.
         if (!parseInt(v, n) || n < 0 || n > 0xffffffffLL)
           return "--seed expects a whole number from 0 to 4294967295; got " + shortQuote(v);
         o.seed = static_cast<std::uint32_t>(n);
         return std::string();
       }},
      {"--until", "T", "stop after T game seconds",
       [](const std::string& v, HostOptions& o) {
         double t = 0;
         if (!parseDouble(v, t) || t < 0 || t > kMaxScriptSeconds)
           return "--until expects a number of seconds, 0 or more and at most " +
                  std::to_string(int(kMaxScriptSeconds)) + " (one week); got " + shortQuote(v);
         o.until = t;
         return std::string();
       }},
      {"--ads", "sim|log",
       "stand-in ad network: sim shows stand-in cards (default in a window), log only records",
       [](const std::string& v, HostOptions& o) {
         if (v == "sim")
           o.ads = HostOptions::Ads::Sim;
         else if (v == "log")
           o.ads = HostOptions::Ads::Log;
         else
           return "--ads expects sim or log; got " + shortQuote(v);
         return std::string();
       }},
      {"--demo", nullptr,
       "the game plays itself from Home through every level to its level-complete popup, with taps and "
       "drags on what the screen shows, with ads only recorded; prints a summary (not with --script or --ads "
       "sim)",
       [](const std::string&, HostOptions& o) {
         o.demo = true;
         return std::string();
       }},
      {"--monkey", "N",
       "headless: N made-up events of a child on every screen, checking the game's invariants after each; "
       "same --seed, same run; prints a summary",
       [](const std::string& v, HostOptions& o) {
         long long n = 0;
         if (!parseInt(v, n) || n < 1 || n > kMaxMonkeyEvents)
           return "--monkey expects a number of events from 1 to " + std::to_string(kMaxMonkeyEvents) +
                  "; got " + shortQuote(v);
         o.monkeyEvents = n;
         // Implied by the flag, so --monkey runs without a window even when --headless is not
         // given.
         o.headless = true;
         return std::string();
       }},
      {"--help", nullptr, "print this help and exit",
       [](const std::string&, HostOptions& o) {
         // Only recorded here: parsing goes on, so a bad flag after --help is still reported as an
         // error.
         o.help = true;
         return std::string();
       }},
  };
  return table;
}

}  // namespace

// Applies flags from left to right, so the last value of a repeated flag wins. On an error, the
// flags before it have already been written to `out`.
std::string parseCommandLine(const std::vector<std::string>& args, HostOptions& out) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    // Only the first equals sign splits, so "--store=a=b" gives the value "a=b". Arguments without
    // the two leading dashes are left whole.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const Flag* flag = nullptr;
    for (const Flag& f : flags())
      if (arg == f.name) flag = &f;
    if (!flag) {
      if (arg.rfind("-", 0) == 0) return "unknown flag " + shortPrefix(arg) + " (try --help)";
      return "unexpected argument " + shortQuote(arg) + " (try --help)";
    }
    std::string value;
    if (flag->value) {
      if (inlineValue) {
        // A following argument that starts with two dashes counts as the next flag, so "--script
        // --demo" reports a missing value. A single dash is accepted, which lets "--trace -" and
        // the negative number in "--until -1" reach their own checks. A value that does start with
        // two dashes can be given after an equals sign.
        value = *inlineValue;
      } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
        // Advancing `i` here keeps the loop from reading the value again as an argument.
        value = args[++i];
      } else {
        return std::string(flag->name) + " needs a value: " + flag->name + " " + flag->value;
      }
    } else if (inlineValue) {
      return std::string(flag->name) + " takes no value";
    }
    // An empty path or name would silently mean the default.
    if (flag->value && value.empty()) return std::string(flag->name) + " needs a value, got an empty one";
    std::string error = flag->apply(value, out);
    if (!error.empty()) return error;
  }
  // Each of these plays the game on its own.
  int players = !out.scriptPath.empty() + out.demo + (out.monkeyEvents > 0);
  // Counted after the loop so that the order of the flags does not matter; --script with --demo
  // makes 2 and is refused.
  if (players > 1) return "--script, --demo and --monkey each play the game; give only one of them";
  if ((out.demo || out.monkeyEvents > 0) && !out.startScene.empty())
    return "--demo and --monkey start on Scene_Home; drop --start";
  // The demo cannot close a stand-in card the way a finger would, so it plays with ads only recorded.
  if (out.demo && out.ads == HostOptions::Ads::Sim)
    return "--demo plays with ads only recorded (--ads log, its default); drop --ads sim";
  return {};
}

std::string usageText() {
  std::string out =
      "Usage: fairyday [flags]\n"
      "Plays Fairy Day in a window (mouse = finger, Escape = back), or headless from a script.\n\n";
  for (const Flag& f : flags()) {
    std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : std::string());
    // Pads the flag column to 20 characters: "  --seed N" takes 10 and gets 10 spaces. A longer
    // entry keeps a gap of two spaces instead of being cut by resize.
    if (left.size() < 20)
      left.resize(20, ' ');
    else
      left += "  ";
    out += left + f.help + "\n";
  }
  out +=
      "\nScript lines: at T tap X Y | down X Y | move X Y | up X Y | drag SECONDS MOVES X1 Y1 X2 Y2 ... |\n"
      "              back | shot FILE.png | tree | quit | store KEY N   (# starts a comment; canvas 640 x "
      "1096,\n"
      "              origin bottom-left; times in game seconds, at most one week; shots below this folder;\n"
      "              store sets a stored value behind the game's back, as fairyday-store would)\n"
      "Environment: FAIRYDAY_ASSETS=DIR[:DIR...] replaces the asset pack folder (default: ../assets beside\n"
      "             the program).\n"
      "Exit status: 0 when the game ends, on quit, at --until or when the window closes; 1 after a run-time\n"
      "             error (also written to the trace, if it can be); 2 for bad flags, a bad script or no\n"
      "             display; 128 + the signal after SIGINT or SIGTERM.\n";
  return out;
}
