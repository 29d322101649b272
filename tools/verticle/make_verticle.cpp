// Writes the table of vertical positions, Verticle.DTA.
//
// Rows 1..49 of a spread form a 7 x 7 grid filled line by line; the crown
// rows 50, 51 and 52 stand above columns 3, 4 and 5 and belong to them. The
// verticals of a row are read up its column one line at a time, cyclically:
// above the top line comes the crown row where there is one, then the bottom
// line again. The first six rows met are the Mercury .. Uranus entries; the
// seventh, met only in a crown column of eight rows, is the Neptune entry
// (0 elsewhere). Each record is seven little-endian signed 16-bit numbers.
#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-verticle OUTPUT\n");
        return 2;
    }
    // Each grid column from the bottom line up, then its crown row.
    std::vector<int> columns[8];
    for (int c = 1; c <= 7; ++c) {
        for (int line = 6; line >= 0; --line)
            columns[c].push_back(line * 7 + c);
        if (c >= 3 && c <= 5)
            columns[c].push_back(47 + c); // 50, 51, 52
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    for (int row = 1; row <= 52; ++row) {
        int c = row <= 49 ? (row - 1) % 7 + 1 : row - 47;
        const std::vector<int>& cycle = columns[c];
        const int n = static_cast<int>(cycle.size());
        int at = 0;
        while (cycle[at] != row)
            ++at;
        for (int k = 1; k <= 7; ++k) {
            int entry = (k <= 6 || n == 8) ? cycle[(at + k) % n] : 0;
            unsigned char bytes[2] = {static_cast<unsigned char>(entry & 0xFF),
                                      static_cast<unsigned char>((entry >> 8) & 0xFF)};
            std::fwrite(bytes, 1, 2, out);
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
