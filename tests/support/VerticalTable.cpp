/*
 * Converts between a file of 16-bit values, low byte first, and one flat vector, and copies single
 * records out of it. Each loop is also bounded by the data at hand, so a short table is never read
 * past its end.
 */
#include "tests/support/VerticalTable.h"

#include <fstream>
#include <iterator>

namespace kelvaro::test {

std::vector<std::int16_t> ReadVerticalTable(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> values;
    // Only whole pairs count; an odd last byte is dropped. Without the uint8_t casts, a signed
    // char of 0x80 or more would spread its sign over the high byte.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        values.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                   (static_cast<std::uint8_t>(bytes[i + 1]) << 8)));
    return values;
}

void WriteVerticalTable(const std::string& path, const std::vector<std::int16_t>& values, std::size_t records)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < records * kVerticalColumns && i < values.size(); ++i) {
        const auto v = static_cast<std::uint16_t>(values[i]);
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    }
}

// Record 47 starts at value 46 * 7 = 322.
VerticalRecord RecordOf(const std::vector<std::int16_t>& values, std::size_t record)
{
    VerticalRecord rows{};
    for (std::size_t i = 0; i < kVerticalColumns && RecordStart(record) + i < values.size(); ++i)
        rows[i] = values[RecordStart(record) + i];
    return rows;
}

} // namespace kelvaro::test
