// Any bytes as the store file: opened as a progress store, or refused with a StoreError and the file
// left exactly as it was.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzFiles.h"
#include "store/SqliteStore.h"
#include "store/StoreError.h"

namespace {

std::string contents(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = test::writeFuzzFile("progress.db", data, size);
  const std::string before(reinterpret_cast<const char*>(data), size);
  try {
    fairyday::SqliteStore store(path, fairyday::SqliteStore::OpenMode::Existing);
    store.setErrorHandler([](const std::string&) {});
    for (const auto& [key, value] : store.entries()) store.getInteger(key, value);
  } catch (const fairyday::StoreError&) {
    if (contents(path) != before) std::abort();
  }
  test::clearFuzzFolder();
  return 0;
}
