// libFuzzer entry: a reading over a vertical table of any bytes, with any
// birthday, clock, current date and options, made by the steps the reading
// tool and the main window take. A reading either gives cards of the deck
// (0..53) read from the table as it stands, or raises one of the program's
// typed errors, the one that fits what is wrong with the file.
//
// Input: a header of 40 bytes (missing bytes count as 0), then the bytes of
// Verticle.DTA.
//   0 spread type, 1 significator, 2 day card method (each modulo its count)
//   3 bits: 1 cusp answer, 2 Scorpio-Mars, 4 set a current date, 8 no file
//   4..15 birthday text, 16..27 the clock's date text, 28..39 a current date
//   text (each up to its first NUL)
#include "engine/Magi.h"
#include "engine/PlanetaryPeriods.h"
#include "platform/core/DateText.h"
#include "platform/core/Errors.h"
#include "tests/fuzz/targets/FuzzFolder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace kelvaro;

namespace {

constexpr std::size_t kHeader = 40;
constexpr std::size_t kRecords = 52, kEntries = 7, kTableBytes = kRecords * kEntries * 2;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "vertical table fuzzer: %s\n", what);
    std::abort();
}

void Expect(bool holds, const char* what)
{
    if (!holds)
        Fail(what);
}

class Answer final : public ICuspAsker {
public:
    int AskSign(const std::string&, const std::string&) override { return answer; }
    int answer = 0;
};

class Messages final : public IMessageReceiver {
public:
    void ShowError(const std::string& text) override { last = text; }
    std::string last;
};

std::string Text(const std::uint8_t* header, std::size_t at)
{
    const char* text = reinterpret_cast<const char*>(header + at);
    return std::string(text, strnlen(text, 12));
}

// What the table bytes are, worked out here from the file format alone.
struct Table {
    bool present = false;
    bool complete = false; // 52 records
    bool valid = false;    // every entry names a row the reading may read
    std::int16_t entry[kRecords + 1][kEntries] = {};
};

Table Judge(bool present, const std::uint8_t* bytes, std::size_t size)
{
    Table t;
    t.present = present;
    t.complete = present && size >= kTableBytes;
    if (!t.complete)
        return t;
    t.valid = true;
    for (std::size_t k = 1; k <= kRecords; ++k) {
        for (std::size_t e = 0; e < kEntries; ++e) {
            const std::size_t at = ((k - 1) * kEntries + e) * 2;
            const auto v = static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
            t.entry[k][e] = v;
            const int lowest = e == 6 ? 0 : 1; // Neptune's entry may name no row
            if (v < lowest || v > 52)
                t.valid = false;
        }
    }
    return t;
}

bool IsCard(std::int16_t v)
{
    return v >= 0 && v <= 53;
}

// A reading just made from `table`: its cards are cards of the deck, and its
// Moon card, direct line and verticals are the cards the table's record of
// the significator's row names, all from one column of the spread.
void CheckReading(const TMagi& m, const Table& table)
{
    Expect(table.valid, "a reading was made over a damaged or short table");
    const std::int16_t direct[12] = {m.Mer(), m.Ven(), m.Mar(), m.Jup(), m.Sat(), m.Ura(),
                                     m.Nep(), m.Plu(), m.Res(), m.CL(),  m.Q(),   m.K()};
    const std::int16_t vertical[7] = {m.VMer(), m.VVen(), m.VMar(), m.VJup(), m.VSat(), m.VUra(), m.VNep()};
    for (const std::int16_t v : {m.BC(), m.PRCard(), m.PRCard2(), m.CurCard(), m.CurPeriodCard(),
                                 m.CurDayCard(), m.Moon(), m.LR(), m.Env(), m.Dis()})
        Expect(IsCard(v), "a card of the reading lies outside 0..53");
    for (const std::int16_t v : direct)
        Expect(IsCard(v), "a direct-line card lies outside 0..53");
    for (const std::int16_t v : vertical)
        Expect(IsCard(v), "a vertical card lies outside 0..53");
    for (int r = 1; r <= TMagi::kRows; ++r) {
        Expect(m.PositionRole(r) >= 0 && m.PositionRole(r) <= TMagi::kRoleEnvironment,
               "a row has a role outside 0..4");
        for (int c = 1; c <= TMagi::kColumns; ++c)
            Expect(IsCard(m.SpreadCell(r, c)), "a cell of the spread lies outside 0..53");
    }

    int s = 0;
    for (int r = 1; r <= 52; ++r)
        if (m.PositionLabel(r).starts_with("Significator"))
            s = s == 0 ? r : -1;
    Expect(s >= 0, "two rows hold the significator");
    if (s == 0) { // a significator outside the spread: every card is the Joker
        Expect(m.Moon() == 53 && m.Env() == 53 && m.Dis() == 53 && m.LR() == 53, "a Joker reading");
        for (const std::int16_t v : direct)
            Expect(v == 53, "a Joker reading has a direct card that is not the Joker");
        for (const std::int16_t v : vertical)
            Expect(v == 53, "a Joker reading has a vertical card that is not the Joker");
        return;
    }
    bool seen[54] = {};
    for (const std::int16_t v : direct) {
        Expect(v >= 1 && v <= 52 && !seen[v], "the direct line repeats a card or holds no card");
        seen[v] = true;
    }
    const std::int16_t* record = table.entry[s];
    for (int e = 0; e < 6; ++e)
        Expect(m.PositionRole(record[e]) != 0, "a row the table names for a vertical card has no role");
    // Two columns may agree on the rows of the direct line (a spread and the
    // Life spread share rows at some ages): one of them gives every card.
    const int moonRow = s == 1 ? 52 : s - 1;
    bool read = false;
    for (int c = 1; c <= TMagi::kColumns && !read; ++c) {
        bool same = m.SpreadCell(moonRow, c) == m.Moon();
        for (int i = 0; i < 12; ++i)
            same = same && m.SpreadCell(s + 1 + i, c) == direct[i];
        for (int e = 0; e < 6; ++e)
            same = same && vertical[e] == m.SpreadCell(record[e], c);
        const std::int16_t neptune = record[6] == 0 ? 0 : m.SpreadCell(record[6], c);
        read = same && m.VNep() == (neptune == m.Nep() ? 0 : neptune);
    }
    Expect(read, "no column gives the Moon card, the direct line and the verticals the table names");
}

// The error a step raised fits the table: a missing or short file is a read
// error, a damaged one a data error, a date a conversion error.
void CheckError(const KelvaroError& error, const Table& table)
{
    const std::string_view what = error.what();
    Expect(!what.empty(), "an error without a message");
    if (dynamic_cast<const EInOutError*>(&error)) {
        Expect(!table.complete, "a read error over a whole table");
        Expect(what.find("Verticle.DTA") != std::string_view::npos,
               "a read error that does not name the file");
    } else if (dynamic_cast<const EDataError*>(&error)) {
        Expect(table.complete && !table.valid, "a data error over a sound table");
        Expect(what.find("Verticle.DTA") != std::string_view::npos,
               "a data error that does not name the file");
    } else {
        Expect(dynamic_cast<const EConvertError*>(&error) != nullptr, "an error of an unexpected type");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The engine reads the table by its bare name: a folder of the fuzzer's own.
    std::filesystem::current_path(kelvaro::fuzz::MakeFolder("kelvaro-vertical"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::array<std::uint8_t, kHeader + 1> header{}; // the last NUL ends the third text
    std::memcpy(header.data(), data, std::min(size, kHeader));
    const std::uint8_t* tableBytes = data + std::min(size, kHeader);
    const std::size_t tableSize = size - std::min(size, kHeader);
    const std::uint8_t bits = header[3];

    const bool present = !(bits & 8);
    std::filesystem::remove("Verticle.DTA");
    if (present)
        kelvaro::fuzz::WriteFile("Verticle.DTA", tableBytes, tableSize);
    const Table table = Judge(present, tableBytes, tableSize);

    FixedClock clock;
    if (!TryStrToDate(Text(header.data(), 16), clock.now))
        clock.now = EncodeDate(2000, 2, 21);
    Answer answer;
    answer.answer = bits & 1;
    Messages messages;
    TMagi magi;
    magi.SetClock(&clock);
    magi.SetCuspAsker(&answer);
    magi.SetMessageReceiver(&messages);
    const std::string birthday = Text(header.data(), 4);
    try {
        magi.SetBirthday(birthday);
        TDateTime birth = 0;
        if (birthday.empty() || !TryStrToDate(birthday, birth)) {
            Expect(birthday.empty() || !messages.last.empty(), "a birthday that does not convert was taken");
            return 0;
        }
        Expect(messages.last.empty(), "a birthday that converts was refused");
        CheckReading(magi, table);
        magi.SetScorpioMars(bits & 2);
        magi.SetCard(static_cast<TSignificator>(header[1] % 5));
        CheckReading(magi, table);
        magi.SetDayCardMethod(static_cast<TDayCardMethod>(header[2] % 3));
        magi.SetSpreadType(static_cast<TSpreadType>(header[0] % 6));
        CheckReading(magi, table);
        if (bits & 4) {
            magi.SetCurDate(Text(header.data(), 28));
            CheckReading(magi, table);
        }
        // The main window's reading panel and daily card.
        (void)DaysAlive(magi, clock.now);
        magi.SetSpreadType(TSpreadType::spYearly);
        if (const auto period = FindCurrentPeriod(magi))
            Expect(period->index >= 0 && period->index < 7 && IsCard(period->card), "the current period");
        CheckReading(magi, table);
        magi.SetSpreadType(TSpreadType::sp7Day);
        const int day = FindCurrentDay(magi);
        Expect(day >= -1 && day < 7, "the current day");
        CheckReading(magi, table);
    } catch (const KelvaroError& error) {
        CheckError(error, table);
    }
    return 0;
}
