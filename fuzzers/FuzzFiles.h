#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace test {

// A folder of this fuzz process only, made on first use, where a target writes the files it reads.
const std::filesystem::path& fuzzFolder();
// Writes the bytes to `name` in the fuzz folder and returns its path.
std::filesystem::path writeFuzzFile(const std::string& name, const std::uint8_t* data, std::size_t size);
// Removes everything in the fuzz folder.
void clearFuzzFolder();

}  // namespace test
