// Reading a file of fixed-size records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvaro {

// Reads the first `count` records of `recordSize` bytes from the file `name`
// (a bare name is taken relative to the current working directory). Throws
// EInOutError: "File not found", "File access denied", "Read beyond end of
// file" when the file holds fewer records, "I/O error %d" otherwise.
std::vector<std::uint8_t> ReadRecords(const std::string& name, std::size_t recordSize, std::size_t count);
// As above, into `out`, which holds recordSize * count bytes; allocates nothing.
void ReadRecords(const char* name, std::size_t recordSize, std::size_t count, std::uint8_t* out);

} // namespace kelvaro
