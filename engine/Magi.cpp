#include "engine/Magi.h"

#include "platform/core/DataLocation.h"
#include "platform/core/DateText.h"
#include "platform/core/Errors.h"
#include "platform/core/RecordFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>

namespace kelvaro {

using namespace std::string_view_literals;

const char* const kInvalidDateMessage = "Invalid or No Date.\rPlease enter a valid Date";

namespace {

constexpr int kNatural = 1, kLife = 2, kWorking = 3;
constexpr std::size_t kLabelLength = 40; // a joined label keeps its first 40 characters

// Destination row of each source row 1..52 in one permutation step.
constexpr std::int16_t kStepTarget[53] = {
    0,  27, 14, 1,  43, 30, 17, 8,  46, 33, 24, 11, 49, 15, 2,  40, 31, 18, 5,  47, 34, 21, 12, 50, 37, 3, 41,
    28, 19, 6,  44, 35, 22, 9,  51, 38, 25, 42, 29, 16, 7,  45, 32, 23, 10, 48, 39, 26, 13, 4,  20, 36, 52};

// The step has order 90: any count of 1 or more reaches the spread that the
// count 1..90 with the same remainder reaches.
constexpr int kStepOrder = 90;

// Every spread the step makes, built once with its wrap rows: ofAge[a] is the
// natural order after a + 1 steps, for the ages 0..90 (age 90 is the Life
// spread again); natural is the natural order. rowOf[a][card] is the row of
// each card 1..52 in ofAge[a].
struct SpreadsOfAges {
    std::int16_t natural[66];
    std::int16_t ofAge[kStepOrder + 1][66];
    std::uint8_t rowOf[kStepOrder + 1][53];
};

constexpr SpreadsOfAges BuildSpreadsOfAges()
{
    SpreadsOfAges t{};
    for (int r = 1; r <= 52; ++r)
        t.natural[r] = static_cast<std::int16_t>(r);
    const std::int16_t* from = t.natural;
    for (std::int16_t* to : t.ofAge) {
        for (int r = 1; r <= 52; ++r)
            to[kStepTarget[r]] = from[r];
        from = to;
    }
    for (int i = 1; i <= 13; ++i) {
        t.natural[52 + i] = t.natural[i];
        for (std::int16_t* spread : t.ofAge)
            spread[52 + i] = spread[i];
    }
    for (int a = 0; a <= kStepOrder; ++a)
        for (int r = 1; r <= 52; ++r)
            t.rowOf[a][t.ofAge[a][r]] = static_cast<std::uint8_t>(r);
    return t;
}

constexpr SpreadsOfAges kSpreads = BuildSpreadsOfAges();

// The row of a card in the spread of an age: -1 is the natural order, 0 the
// Life spread, and a later age the spread its count of steps reaches. Rows
// 1..52 hold each card once and the wrap rows repeat rows 1..13, so this is
// the card's first row; 0 for a card outside 1..52, which no spread holds.
int RowOfCard(int age, std::int16_t card)
{
    if (card < 1 || card > 52)
        return 0;
    if (age < 0)
        return card;
    return kSpreads.rowOf[age == 0 ? 0 : (age - 1) % kStepOrder + 1][card];
}

// The lowest row each entry of the vertical table may name: 1, or 0 for the
// Neptune entry, the seventh of each record.
constexpr auto kLowestRow = [] {
    std::array<std::int16_t, 52 * 7> lowest{};
    for (std::size_t i = 0; i < lowest.size(); ++i)
        lowest[i] = i % 7 == 6 ? 0 : 1;
    return lowest;
}();

constexpr const char* kPlanetNames[7] = {"Mercury", "Venus",  "Mars",   "Jupiter",
                                         "Saturn",  "Uranus", "Neptune"};

// The texts of the position labels, by number; 0 is no label.
// clang-format off
constexpr std::string_view kLabelTexts[] = {
    "",
    "Moon Card", "Significator",
    "Direct Mercury", "Direct Venus", "Direct Mars", "Direct Jupiter", "Direct Saturn", "Direct Uranus",
    "Direct Neptune", "Pluto", "Result/Cosmic Reward", "Cosmic Lesson", "11th Card", "12th Card",
    "Vertical Mercury", "Vertical Venus", "Vertical Mars", "Vertical Jupiter", "Vertical Saturn",
    "Vertical Uranus", "Vertical Neptune",
    "Environment Card"};
// clang-format on
constexpr std::uint8_t kMoonLabel = 1, kSignificatorLabel = 2, kFirstDirectLabel = 3,
                       kFirstVerticalLabel = 15, kEnvironmentLabel = 22;
static_assert(kLabelTexts[kFirstDirectLabel + 11] == "12th Card" &&
              kLabelTexts[kFirstVerticalLabel] == "Vertical Mercury" &&
              kLabelTexts[kEnvironmentLabel] == "Environment Card");

struct SignPlanet {
    const char* sign;
    const char* planet;
};
constexpr SignPlanet kSignPlanets[12] = {
    {"Capricorn", "Saturn"}, {"Aquarius", "Uranus"}, {"Pisces", "Neptune"}, {"Aries", "Mars"},
    {"Taurus", "Venus"},     {"Gemini", "Mercury"},  {"Cancer", "Moon"},    {"Leo", "Sun"},
    {"Virgo", "Mercury"},    {"Libra", "Venus"},     {"Scorpio", "Pluto"},  {"Sagittarius", "Jupiter"}};

// For each month: the last day of the first planet, the last cusp day, the
// two cusp signs, and the planets before and after the cusp.
struct MonthSigns {
    int lastBefore;
    int lastCusp;
    const char* firstSign;
    const char* secondSign;
    const char* before;
    const char* after;
};
constexpr MonthSigns kMonths[12] = {{20, 21, "Capricorn", "Aquarius", "Saturn", "Uranus"},
                                    {19, 20, "Aquarius", "Pisces", "Uranus", "Neptune"},
                                    {19, 21, "Pisces", "Aries", "Neptune", "Mars"},
                                    {19, 21, "Aries", "Taurus", "Mars", "Venus"},
                                    {19, 22, "Taurus", "Gemini", "Venus", "Mercury"},
                                    {21, 22, "Gemini", "Cancer", "Mercury", "Moon"},
                                    {22, 23, "Cancer", "Leo", "Moon", "Sun"},
                                    {21, 23, "Leo", "Virgo", "Sun", "Mercury"},
                                    {21, 23, "Virgo", "Libra", "Mercury", "Venus"},
                                    {22, 24, "Libra", "Scorpio", "Venus", "Pluto"},
                                    {21, 23, "Scorpio", "Sagittarius", "Pluto", "Jupiter"},
                                    {20, 22, "Sagittarius", "Capricorn", "Jupiter", "Saturn"}};

struct PlanetOffset {
    std::string_view planet;
    int offset;
};
constexpr PlanetOffset kRulingOffsets[10] = {{"Mercury", 1}, {"Venus", 2},  {"Mars", 3},    {"Jupiter", 4},
                                             {"Saturn", 5},  {"Uranus", 6}, {"Neptune", 7}, {"Pluto", 8},
                                             {"Moon", -1},   {"Sun", 0}};

class ComputerClock final : public IClock {
public:
    TDateTime Now() const override { return SystemNow(); }
};

// A date text's date value; the engine's texts always convert.
TDateTime WholeDays(TDateTime value)
{
    return std::trunc(value);
}

// The birthday month/day placed in year y: 29 February falls back to
// 28 February where the four-year test fails or the calendar has no such day.
TDateTime PlaceBirthday(int y, int month, int day)
{
    if (month == 2 && day == 29 && !(y % 4 == 0 && IsValidDate(y, 2, 29)))
        day = 28;
    return EncodeDate(y, month, day);
}

} // namespace

const char* SpreadTypeName(TSpreadType v)
{
    static constexpr const char* kNames[] = {"spYearly", "sp7Year", "spLife",
                                             "sp7Week",  "sp7Day",  "spSpiritual"};
    return kNames[static_cast<int>(v)];
}

const char* SignificatorName(TSignificator v)
{
    static constexpr const char* kNames[] = {"sBC", "sPR", "sJ", "sQ", "sK"};
    return kNames[static_cast<int>(v)];
}

const char* DayCardMethodName(TDayCardMethod v)
{
    static constexpr const char* kNames[] = {"dcmQuadrate", "dcmSolar", "dcmCombination"};
    return kNames[static_cast<int>(v)];
}

std::string CardCode(std::int16_t id)
{
    static constexpr std::string_view kRanks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                                  "8", "9", "10", "J", "Q", "K"};
    static constexpr char kSuits[] = {'H', 'C', 'D', 'S'};
    if (id >= 1 && id <= 52) {
        const std::string_view rank = kRanks[(id - 1) % 13];
        char code[3] = {rank[0], rank.size() > 1 ? rank[1] : kSuits[(id - 1) / 13], kSuits[(id - 1) / 13]};
        return std::string(code, rank.size() + 1);
    }
    switch (id) {
    case 53:
        return "JOK";
    case 54:
        return std::string(120, 'X');
    case 55:
        return "ZZZZZZ";
    case 56:
        return "MM/DD/YY";
    default:
        return {};
    }
}

std::int16_t SolarValue(int month, int day)
{
    int v = 55 - (2 * month + day);
    return static_cast<std::int16_t>(v == 0 ? kJoker : v);
}

const IClock& SystemClock()
{
    static const ComputerClock clock;
    return clock;
}

TMagi::TMagi() = default;

void TMagi::SetClock(const IClock* clock)
{
    clock_ = clock;
}
void TMagi::SetCuspAsker(ICuspAsker* asker)
{
    asker_ = asker;
}
void TMagi::SetMessageReceiver(IMessageReceiver* receiver)
{
    receiver_ = receiver;
}

TDateTime TMagi::Today() const
{
    return WholeDays((clock_ ? *clock_ : SystemClock()).Now());
}

// ---------------------------------------------------------------------------
// Spread generation

// One step of the spread: column m is column m - 1 after one step.
void TMagi::PermuteColumn(std::int16_t m)
{
    for (int s = 1; s <= 52; ++s)
        spread_[m][kStepTarget[s]] = spread_[m - 1][s];
}

// The life column holds the natural order after one step, the Life spread, in
// rows 1..52 again; its wrap rows are left as they are.
void TMagi::RestoreLifeSpread()
{
    std::memcpy(&spread_[kLife][1], &kSpreads.ofAge[0][1], 52 * sizeof spread_[kLife][0]);
}

// The base build: the natural order, the Life spread and the natural order
// after two steps, each with its wrap rows.
void TMagi::BuildSpreads()
{
    std::memcpy(spread_[kNatural], kSpreads.natural, sizeof kSpreads.natural);
    std::memcpy(spread_[kLife], kSpreads.ofAge[0], sizeof kSpreads.ofAge[0]);
    std::memcpy(spread_[kWorking], kSpreads.ofAge[1], sizeof kSpreads.ofAge[1]);
}

void TMagi::ClearPositions()
{
    std::memset(roles_, 0, sizeof roles_);
    std::memset(labels_, 0, sizeof labels_);
}

// Advancing the Life spread by n steps leaves the spread of age n in rows
// 1..52 of both the life and the working column, as n single steps through
// the working column do; the wrap rows of the working column follow it.
void TMagi::Advance(int steps)
{
    if (steps >= 1) {
        const std::int16_t* const spread = kSpreads.ofAge[(steps - 1) % kStepOrder + 1];
        std::memcpy(&spread_[kLife][1], &spread[1], 52 * sizeof spread[0]);
        std::memcpy(&spread_[kWorking][1], &spread[1], 52 * sizeof spread[0]);
    }
    for (int i = 1; i <= 13; ++i)
        spread_[kWorking][52 + i] = spread_[kWorking][i];
}

// ---------------------------------------------------------------------------
// Spread reading

void TMagi::MarkAssigned(int row, std::int16_t role, std::uint8_t label)
{
    roles_[row] = role;
    labels_[row][0] = label;
    std::fill(std::begin(labels_[row]) + 1, std::end(labels_[row]), std::uint8_t{0});
}

// A label joined to a full list would fall past the characters kept: it is dropped.
void TMagi::MarkJoined(int row, std::int16_t role, std::uint8_t label)
{
    roles_[row] = role;
    for (std::uint8_t& slot : labels_[row]) {
        if (slot == 0) {
            slot = label;
            break;
        }
    }
}

// The labels of a row joined with " and ", each join cut to the characters kept.
std::string TMagi::PositionLabel(int row) const
{
    std::string text;
    for (const std::uint8_t label : labels_[row]) {
        if (label == 0)
            break;
        if (!text.empty())
            text += " and ";
        text += kLabelTexts[label];
        if (text.size() > kLabelLength)
            text.resize(kLabelLength);
    }
    return text;
}

void TMagi::ReadSpread(std::int16_t a)
{
    ClearPositions();
    VerticalTable verticals;
    ReadVerticalTable(verticals);
    BuildSpreads();

    if (RowOfCard(0, curCard_) == 0) {
        ReadJokerSpread(a);
    } else {
        ReadLongRangeCard(a);
        Advance(a);
        // The reading column holds the spread of age a for a >= -1. Below
        // that nothing advanced: the working column keeps the spread of age 1.
        const int column = a == 0 ? kLife : (a == -1 ? kNatural : kWorking);
        const int s = RowOfCard(a >= -1 ? a : 1, curCard_);
        RestoreLifeSpread();
        ReadDirectLine(column, s);
        if (s >= 39)
            FoldWrapRowMarks();
        ReadVerticals(&verticals[static_cast<std::size_t>(7 * s)], column);
        ReadEnvironmentAndDisplacement(column, s);
    }
    ReadPeriodAndDayCard();
}

// The vertical table: record k names the rows of the seven vertical cards of a
// significator in row k. Every reading reads it anew, into a fixed buffer.
void TMagi::ReadVerticalTable(VerticalTable& table)
{
    constexpr std::size_t kRecordSize = 14;
    std::int16_t* const records = &table[7];
    if constexpr (std::endian::native == std::endian::little) {
        ReadRecords(kVerticalTableFile, kRecordSize, 52, reinterpret_cast<std::uint8_t*>(records));
    } else {
        std::uint8_t bytes[kRecordSize * 52];
        ReadRecords(kVerticalTableFile, kRecordSize, 52, bytes);
        for (std::size_t i = 0; i < 52 * 7; ++i)
            records[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    // Rows 1..52; the Neptune entry (the seventh) may be 0, naming no vertical
    // Neptune card. The loop has no branch, so that it runs eight entries at a time.
    std::int16_t below = 0, above = 0;
    for (std::size_t i = 0; i < 52 * 7; ++i) {
        below |= static_cast<std::int16_t>(-(records[i] < kLowestRow[i]));
        above |= static_cast<std::int16_t>(-(records[i] > 52));
    }
    if ((below | above) != 0)
        RejectVerticalTable(table);
}

[[noreturn]] void TMagi::RejectVerticalTable(const VerticalTable& table)
{
    for (int k = 1; k <= 52; ++k) {
        for (int e = 0; e < 7; ++e) {
            const int value = table[static_cast<std::size_t>(7 * k + e)];
            const int low = e == 6 ? 0 : 1;
            if (value < low || value > 52)
                throw EDataError(std::string(kVerticalTableFile) + " is damaged: record " +
                                 std::to_string(k) + " names row " + std::to_string(value) + ", outside " +
                                 std::to_string(low) + "..52");
        }
    }
    throw EDataError(std::string(kVerticalTableFile) + " is damaged");
}

// A significator outside the spread (the Joker): the table moves as for any
// reading, and every card of the reading is the Joker.
void TMagi::ReadJokerSpread(std::int16_t a)
{
    Advance(a);
    RestoreLifeSpread();
    moon_ = lr_ = env_ = dis_ = kJoker;
    for (std::int16_t* card : {&mer_, &ven_, &mar_, &jup_, &sat_, &ura_, &nep_, &plu_, &res_, &cl_, &q_, &k_})
        *card = kJoker;
    for (std::int16_t* card : {&vMer_, &vVen_, &vMar_, &vJup_, &vSat_, &vUra_, &vNep_})
        *card = kJoker;
}

// The long-range card: m + 1 rows after the significator in the spread of age
// k, where a = 7k + m. Ages below 7 read the Life spread in the life column.
void TMagi::ReadLongRangeCard(std::int16_t a)
{
    const int k = a / 7;
    const int m = a - 7 * k;
    if (a < 7) {
        int row = RowOfCard(0, curCard_) + m + 1;
        if (row < 1) // ages below -1 can point before the first row
            row += 52;
        lr_ = spread_[kLife][row];
    } else {
        Advance(k);
        const int r = RowOfCard(k, curCard_);
        RestoreLifeSpread();
        lr_ = spread_[kWorking][r + m + 1];
    }
}

// The Moon card before the significator in row s, and the direct line of the
// twelve cards after it (past row 52 in the wrap rows).
void TMagi::ReadDirectLine(int column, int s)
{
    const int moonRow = s == 1 ? 52 : s - 1;
    moon_ = spread_[column][moonRow];
    MarkAssigned(moonRow, kRoleDirectLine, kMoonLabel);
    MarkAssigned(s, kRoleSignificator, kSignificatorLabel);
    std::int16_t* const direct[12] = {&mer_, &ven_, &mar_, &jup_, &sat_, &ura_,
                                      &nep_, &plu_, &res_, &cl_,  &q_,   &k_};
    for (int i = 0; i < 12; ++i) {
        *direct[i] = spread_[column][s + 1 + i];
        MarkAssigned(s + 1 + i, kRoleDirectLine, static_cast<std::uint8_t>(kFirstDirectLabel + i));
    }
    // The whole-life spreads take their long-range card from Mercury.
    if (spreadType_ == TSpreadType::spLife || spreadType_ == TSpreadType::spSpiritual)
        lr_ = mer_;
}

// The fold. Wrap rows 53..65 stand for rows 1..13: the direct line of a
// significator in row 41 or later runs on into them, and their marks are
// copied back onto rows 1..13 where those rows have none of their own. The
// fold is made from row 39 on (the significator's card 39 or more in the
// natural column); for rows 39 and 40 the wrap rows hold no marks yet.
void TMagi::FoldWrapRowMarks()
{
    for (int i = 1; i <= 13; ++i) {
        if (roles_[i] == 0)
            roles_[i] = roles_[52 + i];
        if (labels_[i][0] == 0)
            std::memcpy(labels_[i], labels_[52 + i], sizeof labels_[i]);
    }
}

// The verticals: the record of the significator's row names the rows of the
// seven vertical cards. Vertical Neptune is left out (0) when the record names
// none or when its card is the direct Neptune card.
void TMagi::ReadVerticals(const std::int16_t* record, int column)
{
    std::int16_t* const vertical[6] = {&vMer_, &vVen_, &vMar_, &vJup_, &vSat_, &vUra_};
    for (int e = 0; e < 6; ++e) {
        const int w = record[e];
        *vertical[e] = spread_[column][w];
        MarkJoined(w, kRoleVertical, static_cast<std::uint8_t>(kFirstVerticalLabel + e));
    }
    const int w = record[6];
    if (w == 0 || spread_[column][w] == nep_) {
        vNep_ = 0;
    } else {
        vNep_ = spread_[column][w];
        MarkJoined(w, kRoleVertical, kFirstVerticalLabel + 6);
    }
}

// The environment card lies where the significator lies in the Life spread;
// the displacement card is the Life spread's card where it lies now.
void TMagi::ReadEnvironmentAndDisplacement(int column, int s)
{
    const int e = RowOfCard(0, curCard_);
    env_ = spread_[column][e];
    MarkJoined(e, kRoleEnvironment, kEnvironmentLabel);
    dis_ = spread_[kLife][s];
}

void TMagi::ReadPeriodAndDayCard()
{
    const std::int16_t cards[7] = {mer_, ven_, mar_, jup_, sat_, ura_, nep_};
    if (spreadType_ == TSpreadType::sp7Day)
        ReadDayCard(cards);
    else
        ReadPeriodCard(cards);
}

// The seven-day spread: the period whose date is the current date gives the
// period card; the day card follows it, or the current date's solar value.
// The days are compared by their starts: the engine writes each text from its
// start, a text stored from outside counts by its date, and one that is no
// date (a NaN start) is no day.
void TMagi::ReadDayCard(const std::int16_t (&cards)[7])
{
    const TDateTime today = std::floor(curDateValue_);
    for (int i = 0; i < 7; ++i) {
        if (std::floor(periodStart_[i]) == today) {
            curPeriodCard_ = cards[i];
            curPeriod_ = kPlanetNames[i];
        }
    }
    if (dayCardMethod_ != TDayCardMethod::dcmQuadrate) {
        const DateParts t = DecodeDate(curDateValue_);
        const std::int16_t v = SolarValue(t.month, t.day);
        if (dayCardMethod_ == TDayCardMethod::dcmSolar) {
            curPeriodCard_ = v;
        } else {
            int sum = v + curPeriodCard_;
            if (sum > 52)
                sum -= 52;
            // Only the Joker's day on the Joker's own period card (a December 31
            // birth) passes the Joker after that: two Jokers make the Joker,
            // never a number that is no card.
            curPeriodCard_ = static_cast<std::int16_t>(std::min(sum, static_cast<int>(kJoker)));
        }
    }
    curDayCard_ = curPeriodCard_;
}

// The other spreads: the period whose interval holds the current date. The
// Mercury period runs until Venus begins, however early the date.
void TMagi::ReadPeriodCard(const std::int16_t (&cards)[7])
{
    TDateTime start[7];
    for (int i = 0; i < 7; ++i)
        start[i] = PeriodStartValue(i);
    const TDateTime t = curDateValue_;
    int current = -1;
    if (t < start[1])
        current = 0;
    for (int i = 1; i < 6; ++i)
        if (start[i] <= t && t < start[i + 1])
            current = i;
    if (start[6] <= t)
        current = 6;
    if (current >= 0) {
        curPeriodCard_ = cards[current];
        curPeriod_ = kPlanetNames[current];
    }
}

// ---------------------------------------------------------------------------
// Birthday, age and recalculation

void TMagi::SetBirthday(const std::string& text)
{
    if (text.empty())
        return;
    TDateTime birth = 0;
    if (!TryStrToDate(text, birth)) {
        if (receiver_)
            receiver_->ShowError(kInvalidDateMessage);
        return;
    }
    birthDate_ = birth;
    const DateParts b = DecodeDate(birth);
    bc_ = SolarValue(b.month, b.day);
    bcStr_ = CardCode(bc_);
    birthday_ = text;
    const TDateTime today = Today();
    curDateValue_ = today;
    WriteDateText(DecodeDate(today), curDate_);
    BuildSpreads();
    if (!rulerSupplied_) {
        planet_ = FindRulingPlanet(b.month, b.day);
        ComputeRulingCards();
    }
    ComputeAge(today);
    age_ = curAge_;
    qAge_ = age_;
    Recalculate();
}

void TMagi::SetCurDate(const std::string& text)
{
    const TDateTime d = StrToDate(text);
    if (d < birthDate_)
        return;
    curDate_ = text;
    curDateValue_ = d;
    Recalculate();
}

void TMagi::SetSpreadType(TSpreadType v)
{
    spreadType_ = v;
    Recalculate();
}

void TMagi::SetDayCardMethod(TDayCardMethod v)
{
    dayCardMethod_ = v;
    Recalculate();
}

void TMagi::SetCard(TSignificator v)
{
    card_ = v;
    Recalculate();
}

void TMagi::ComputeAge(TDateTime d)
{
    const DateParts b = BirthParts();
    const DateParts now = DecodeDate(d); // d is a whole day
    int age = now.year - b.year;
    const int day = (b.month == 2 && b.day == 29) ? 28 : b.day;
    if (b.month > now.month || (b.month == now.month && day > now.day)) // the birthday is still to come
        --age;
    curAge_ = static_cast<std::int16_t>(age);
}

// The birthday's parts. An engine never given a birthday has the empty text,
// whose conversion raises the error of a reading without a birthday.
DateParts TMagi::BirthParts() const
{
    return DecodeDate(birthday_.empty() ? StrToDate(birthday_) : birthDate_);
}

void TMagi::Recalculate()
{
    ComputeAge(curDateValue_);
    const auto daysLived = [this] {
        return static_cast<long long>(WholeDays(curDateValue_)) -
               static_cast<long long>(WholeDays(birthDate_));
    };
    switch (spreadType_) {
    case TSpreadType::spYearly:
        qAge_ = curAge_;
        YearlyPeriodDates();
        break;
    case TSpreadType::sp7Year:
        qAge_ = static_cast<std::int16_t>(curAge_ / 7);
        SevenYearPeriodDates();
        break;
    case TSpreadType::spLife:
        qAge_ = 90;
        LifePeriodDates();
        break;
    case TSpreadType::sp7Week:
        SevenWeekPeriodDates();
        qAge_ = static_cast<std::int16_t>(daysLived() / 7 / 7);
        break;
    case TSpreadType::sp7Day: {
        const TDateTime s = SevenDayPeriodDates();
        const long long weeks =
            (static_cast<long long>(WholeDays(s)) - static_cast<long long>(WholeDays(birthDate_))) / 7;
        qAge_ = static_cast<std::int16_t>(weeks);
        break;
    }
    case TSpreadType::spSpiritual:
        qAge_ = 89;
        LifePeriodDates();
        break;
    }

    switch (card_) {
    case TSignificator::sBC:
        curCard_ = bc_;
        break;
    case TSignificator::sPR:
        curCard_ = (planet_ == "Pluto"sv && scorpioMars_) ? prCard2_ : prCard_;
        break;
    case TSignificator::sJ:
    case TSignificator::sQ:
    case TSignificator::sK: {
        const std::string code = CardCode(bc_);
        const char rank = card_ == TSignificator::sJ ? 'J' : (card_ == TSignificator::sQ ? 'Q' : 'K');
        const std::string wanted = code.empty() ? std::string() : std::string(1, rank) + code.back();
        // The Joker has no suit: no row matches and the reading follows the birth card.
        curCard_ = bc_;
        for (int r = 1; r <= kRows; ++r) {
            if (CardCode(spread_[kNatural][r]) == wanted) {
                curCard_ = static_cast<std::int16_t>(r);
                break;
            }
        }
        break;
    }
    }

    ReadSpread(qAge_);
}

// ---------------------------------------------------------------------------
// Planetary ruling card

std::string TMagi::FindRulingPlanet(std::uint16_t month, std::uint16_t day)
{
    const MonthSigns& m = kMonths[month - 1];
    if (day <= m.lastBefore)
        return m.before;
    if (day <= m.lastCusp)
        return ResolveCusp(m.firstSign, m.secondSign);
    return m.after;
}

std::string TMagi::ResolveCusp(const std::string& first, const std::string& second)
{
    cuspChoice_ = 0;
    if (asker_)
        cuspChoice_ = static_cast<std::int16_t>(asker_->AskSign(first.substr(0, 12), second.substr(0, 12)));
    const std::string& chosen = cuspChoice_ != 0 ? second : first;
    for (const SignPlanet& sp : kSignPlanets)
        if (chosen == sp.sign)
            return sp.planet;
    return {};
}

void TMagi::ComputeRulingCards()
{
    scorpioMars_ = false;
    int offset = 0;
    for (const PlanetOffset& po : kRulingOffsets)
        if (planet_ == po.planet)
            offset = po.offset;
    const int birthRow = RowOfCard(0, bc_); // the life column holds the Life spread
    const bool pluto = planet_ == "Pluto"sv;
    if (birthRow >= 1 && birthRow <= 52) {
        int row = birthRow + offset;
        if (row < 1)
            row += 52;
        prCard_ = spread_[kLife][row];
        prCard2_ = pluto ? spread_[kLife][birthRow + 3] : 0;
    } else {
        // The Joker stands outside the spread: it rules itself.
        prCard_ = kJoker;
        prCard2_ = pluto ? kJoker : 0;
    }
    prCardStr_ = CardCode(prCard_);
    prCard2Str_ = pluto ? CardCode(prCard2_) : std::string();
    if (planet_ == "Sun"sv) {
        prCard_ = bc_;
        prCardStr_ = bcStr_;
    }
}

// ---------------------------------------------------------------------------
// Period dates

bool TMagi::LeapByFour(std::uint16_t year)
{
    return year % 4 == 0;
}

void TMagi::SetPeriod(int index, TDateTime start)
{
    SetPeriod(index, start, DecodeDate(start));
}

// `parts` are those of `start`: the text is written without splitting it again.
void TMagi::SetPeriod(int index, TDateTime start, const DateParts& parts)
{
    periodStart_[index] = start;
    WriteDateText(parts, periodDate_[index]);
}

// A text from outside is converted once, when it is stored.
void TMagi::StorePeriodDate(int index, const std::string& text)
{
    periodDate_[index] = text;
    if (!TryStrToDate(text, periodStart_[index]))
        periodStart_[index] = std::numeric_limits<TDateTime>::quiet_NaN();
}

// The start of period `index`; for a text that is no date, the text's
// conversion error.
TDateTime TMagi::PeriodStartValue(int index) const
{
    const TDateTime start = periodStart_[index];
    return std::isnan(start) ? StrToDate(periodDate_[index]) : start;
}

void TMagi::LifePeriodDates()
{
    const DateParts b = BirthParts();
    periodDate_[0] = birthday_; // the birthday text as it was given
    periodStart_[0] = birthDate_;
    int y = b.year;
    for (int i = 1; i < 7; ++i) {
        y += 13;
        SetPeriod(i, PlaceBirthday(y, b.month, b.day));
    }
}

void TMagi::YearlyPeriodDates()
{
    periodState_ = 0;
    const DateParts b = DecodeDate(birthDate_);
    const TDateTime mercury = PlaceBirthday(b.year + curAge_, b.month, b.day);
    DateParts parts = DecodeDate(mercury);
    SetPeriod(0, mercury, parts);
    for (int i = 1; i < 7; ++i) {
        const TDateTime start = NextYearlyStart(periodStart_[i - 1], parts);
        SetPeriod(i, start, parts);
    }
}

// The start 52 or 53 days after `start`; `parts` holds the parts of `start`
// and receives those of the result.
TDateTime TMagi::NextYearlyStart(TDateTime start, DateParts& parts)
{
    const DateParts x = parts;
    const DateParts p = AddDays(x, 52);
    bool extraDay = false;
    if (p.year > x.year) {
        periodState_ = 1;
        extraDay = true;
    } else if (LeapByFour(p.year)) {
        if (periodState_ == 1) {
            extraDay = p.month > 2 || (p.month == 2 && p.day == 29);
        } else if (periodState_ == 0) {
            // 29 February of the year of x; where the calendar lacks it, the day after 28 February.
            const TDateTime leapDay = EncodeDate(x.year, 2, 28) + 1;
            extraDay = PeriodStartValue(0) < leapDay;
        }
        if (extraDay)
            periodState_ = 2;
    }
    parts = extraDay ? AddDays(p, 1) : p;
    return start + (extraDay ? 53 : 52);
}

void TMagi::SevenYearPeriodDates()
{
    const DateParts b = DecodeDate(birthDate_);
    const int first = b.year + 7 * (curAge_ / 7);
    for (int i = 0; i < 7; ++i)
        SetPeriod(i, PlaceBirthday(first + i, b.month, b.day));
}

void TMagi::SevenWeekPeriodDates()
{
    const long long d =
        static_cast<long long>(WholeDays(curDateValue_)) - static_cast<long long>(WholeDays(birthDate_));
    const long long c = d / 7 / 7;
    const TDateTime mercury = curDateValue_ - static_cast<TDateTime>(d - 49 * c);
    DateParts parts = DecodeDate(mercury);
    for (int i = 0; i < 7; ++i, parts = AddDays(parts, 7))
        SetPeriod(i, mercury + 7 * i, parts);
}

TDateTime TMagi::SevenDayPeriodDates()
{
    const long long d =
        static_cast<long long>(WholeDays(curDateValue_)) - static_cast<long long>(WholeDays(birthDate_));
    const long long w = d / 7;
    const TDateTime mercury = curDateValue_ - static_cast<TDateTime>(d - 7 * w);
    DateParts parts = DecodeDate(mercury);
    for (int i = 0; i < 7; ++i, parts = AddDays(parts, 1))
        SetPeriod(i, mercury + i, parts);
    return mercury;
}

} // namespace kelvaro
