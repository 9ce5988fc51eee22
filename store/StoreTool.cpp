/*
 * Carries out one command line as one operation on the store. Options, command, operand count, key
 * and value are checked before the store is opened, so a mistake in them creates no file. What
 * depends on the stored value, such as the sum of an add, is checked later, inside the store's
 * transaction. Problems travel as exceptions up to runStoreTool, which turns them into a message
 * and status 2.
 */
#include "store/StoreTool.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>

#include "store/DefaultStorePath.h"
#include "store/SqliteStore.h"
#include "store/StoreError.h"
#include "store/StoreKeys.h"

namespace fairyday {

namespace {

constexpr std::size_t kMaxKeyBytes = 64;

constexpr const char* kUsage =
    "usage: fairyday-store [--store PATH] COMMAND\n"
    "\n"
    "  get KEY      print the value under KEY (0 when it is not set)\n"
    "  set KEY N    store the 32-bit integer N under KEY\n"
    "  add KEY N    add N to the value under KEY and print the new value\n"
    "  list         print every key and its value, sorted by key\n"
    "\n"
    "The store defaults to $XDG_DATA_HOME/fairyday/progress.db, else ~/.local/share/fairyday/progress.db.\n"
    "set and add create a missing store; get and list need it to exist and only read it (also where it\n"
    "may not be written). Safe to use while the game runs.\n";

// Not derived from std::exception, so it needs its own handler in runStoreTool; a catch of
// std::exception would miss it.
struct UsageError {
  std::string message;
};

// The order matters: length and characters are checked first, so the unknown-key message quotes at
// most 64 printable bytes.
void checkKey(const std::string& key) {
  if (key.empty()) throw UsageError{"a key cannot be empty"};
  if (key.size() > kMaxKeyBytes) {
    throw UsageError{"key \"" + key.substr(0, 16) + "...\" is longer than " + std::to_string(kMaxKeyBytes) +
                     " bytes"};
  }
  for (const char c : key) {
    // Works whether char is signed or not: a byte above 0x7f is either negative, and so below
    // 0x21, or above 0x7e.
    if (c < 0x21 || c > 0x7e)
      throw UsageError{"a key may hold only printable ASCII characters, without spaces"};
  }
  // A typo would otherwise store a value the game never reads.
  if (!isStoredKey(key)) {
    throw UsageError{
        "unknown key \"" + key +
        "\"; the game stores coin, COINS, level, ARRVAL, DBCOUNT, DAY, remove_ads, the "
        "dress-up items hairs1 to hairs6, dress11 to dress61, neckless1-6, purse1-6, shoes1-6, "
        "ear1-6, and the grown-ups' vol_music, vol_effects, vol_voice (0 to 100), play_limit (0 to "
        "600 minutes) and play_time (seconds played today)"};
  }
}

// Takes 64 bits so that a sum can be checked before it is narrowed. A key without a range passes
// with any value.
void checkRange(const std::string& key, std::int64_t value) {
  if (const auto range = keyRange(key); range && (value < range->lowest || value > range->highest))
    throw UsageError{"\"" + key + "\" holds " + std::to_string(range->lowest) + " to " +
                     std::to_string(range->highest) + ", not " + std::to_string(value)};
}

// Coins, held or pending, never go below zero.
bool isCoinKey(const std::string& key) { return key == kKeyCoin || key == kKeyPendingCoins; }

// The whole text must be the number: "12x" stops early at the x, "3000000000" is out of range, and
// from_chars takes neither a leading space nor a plus sign.
std::int32_t parseValue(const std::string& text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw UsageError{"\"" + text + "\" is not a 32-bit integer"};
  }
  return value;
}

int run(const std::vector<std::string>& args, std::ostream& out) {
  std::optional<std::filesystem::path> storePath;
  std::size_t next = 0;
  // Options count only before the command. The loop stops at the first word without a dash, which
  // leaves the -5 in "add coin -5" to be read as a value.
  while (next < args.size() && args[next].starts_with("-")) {
    const std::string& option = args[next++];
    if (option == "--help" || option == "-h") {
      out << kUsage;
      return 0;
    }
    if (option == "--store") {
      if (next == args.size() || args[next].empty()) throw UsageError{"--store needs a path"};
      storePath = args[next++];
    } else if (option.starts_with("--store=") && option.size() > 8) {
      // 8 is the length of "--store=". With nothing after it, the option falls through to the
      // unknown ones.
      storePath = option.substr(8);
    } else {
      throw UsageError{"unknown option " + option};
    }
  }
  if (next == args.size()) throw UsageError{"no command given"};
  const std::string& command = args[next++];
  const std::vector<std::string> operands(args.begin() + static_cast<std::ptrdiff_t>(next), args.end());
  std::size_t wanted = 0;
  if (command == "get") {
    wanted = 1;
  } else if (command == "set" || command == "add") {
    wanted = 2;
  } else if (command != "list") {
    throw UsageError{"unknown command \"" + command + "\""};
  }
  if (operands.size() < wanted)
    throw UsageError{command + " needs " + (wanted == 1 ? "a key" : "a key and a value")};
  if (operands.size() > wanted) throw UsageError{"too many arguments for " + command};
  if (wanted >= 1) checkKey(operands[0]);
  const std::int32_t value = wanted == 2 ? parseValue(operands[1]) : 0;
  // A negative add to "coin" passes here, because coins may be taken away; the store checks the
  // resulting sum.
  if (wanted == 2 && isCoinKey(operands[0]) && value < 0) {
    if (command == "set") throw UsageError{"\"" + operands[0] + "\" cannot be negative"};
    if (operands[0] == kKeyPendingCoins)
      throw UsageError{"a credit through \"COINS\" cannot be negative; set \"coin\" to take coins away"};
  }

  if (command == "set") checkRange(operands[0], value);

  const std::filesystem::path path = storePath ? *storePath : defaultStorePath();
  const bool writes = command == "set" || command == "add";
  SqliteStore store(path, writes ? SqliteStore::OpenMode::CreateIfMissing : SqliteStore::OpenMode::ReadOnly);
  if (command == "get") {
    out << store.find(operands[0]).value_or(0) << '\n';
  } else if (command == "set") {
    store.update([&](const SqliteStore::Reader&) { return SqliteStore::Writes{{operands[0], value}}; });
  } else if (command == "add" && keyRange(operands[0])) {
    // A setting's sum is checked against its range in the same transaction that writes it.
    std::int64_t sum = 0;
    // The callback may run twice, so it assigns the sum afresh instead of adding to it. With
    // vol_music at 90, adding 20 gives 110 and checkRange throws before any write is returned. A
    // sum that passes lies within the key's range, so the cast loses nothing.
    store.update([&](const SqliteStore::Reader& read) {
      sum = std::int64_t{read(operands[0]).value_or(0)} + value;
      checkRange(operands[0], sum);
      return SqliteStore::Writes{{operands[0], static_cast<std::int32_t>(sum)}};
    });
    out << sum << '\n';
  } else if (command == "add") {
    // For coins the lowest sum is 0: with 5 stored, adding -8 would give -3 and is refused.
    const std::int32_t sum =
        store.add(operands[0], value, isCoinKey(operands[0]) ? 0 : std::numeric_limits<std::int32_t>::min());
    out << sum << '\n';
  } else {
    for (const auto& [key, stored] : store.entries()) out << key << ' ' << stored << '\n';
  }
  // Output may still be buffered, so only after the flush does the stream state tell whether it
  // was written.
  out.flush();
  if (!out) throw StoreError("cannot write the output");
  return 0;
}

}  // namespace

int runStoreTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    return run(args, out);
  } catch (const UsageError& error) {
    err << "fairyday-store: " << error.message << "\n(fairyday-store --help shows the usage)\n";
  } catch (const StoreError& error) {
    err << "fairyday-store: " << error.what() << '\n';
  } catch (const std::exception& error) {
    err << "fairyday-store: " << error.what() << '\n';
  }
  return 2;
}

}  // namespace fairyday
