// The vertical table Verticle.DTA as numbers: 52 records of seven 16-bit
// little-endian row numbers, Mercury's row first and Neptune's last.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvaro::test {

inline constexpr std::size_t kVerticalRecords = 52;
inline constexpr std::size_t kVerticalColumns = 7;
using VerticalRecord = std::array<std::int16_t, kVerticalColumns>;

// Every 16-bit value of the file, in order; empty when it cannot be read.
std::vector<std::int16_t> ReadVerticalTable(const std::string& path);
// Writes the values of the first `records` records.
void WriteVerticalTable(const std::string& path, const std::vector<std::int16_t>& values,
                        std::size_t records = kVerticalRecords);
// Where record `record` (1..52) begins among the values.
constexpr std::size_t RecordStart(std::size_t record)
{
    return (record - 1) * kVerticalColumns;
}
// The seven rows of record `record` (1..52); zeros past the end of the values.
VerticalRecord RecordOf(const std::vector<std::int16_t>& values, std::size_t record);

// Record 47 of the table the build generates, which the reading of a
// significator in row 47 depends on: a check that the table is the one the
// expected readings were made with.
inline constexpr VerticalRecord kRecord47{40, 33, 26, 19, 12, 5, 52};

} // namespace kelvaro::test
