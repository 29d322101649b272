// Reading a file of fixed-size records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvaro {

// Reads the first `count` records of `recordSize` bytes from the file `name`
// (a bare name is taken relative to the current working directory). Only a
// regular file is read, and the open never waits (a FIFO with no writer).
// Throws EInOutError: "File not found", "File access denied", "Read beyond end
// of file" when the file holds fewer records, "I/O error %d" otherwise (a
// folder: the code EISDIR; a FIFO, device or socket: EINVAL), each followed by
// the file's full name and the reason, as in "File not found.
// /home/ada/cards/Verticle.DTA does not exist".
std::vector<std::uint8_t> ReadRecords(const std::string& name, std::size_t recordSize, std::size_t count);
// As above, into `out`, which holds recordSize * count bytes; allocates nothing.
void ReadRecords(const char* name, std::size_t recordSize, std::size_t count, std::uint8_t* out);

} // namespace kelvaro
