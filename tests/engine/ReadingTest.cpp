#include "platform/core/Errors.h"
#include "tests/engine/EngineTestSupport.h"

#include <cerrno>
#include <cmath>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace kelvaro {
namespace {

class Reading : public EngineTest {
protected:
    // Birthday 3/17/1972 read as a seven-day spread on 2/21/2000.
    void SevenDayReading(TMagi& m)
    {
        Born(m, "3/17/1972", "2/21/2000");
        m.SetSpreadType(TSpreadType::sp7Day);
    }
};

TEST_F(Reading, SevenDaySpreadOfA1972BirthdayOn21February2000)
{
    TMagi m;
    SevenDayReading(m);
    EXPECT_EQ(m.QAge(), 1457);
    EXPECT_EQ(m.PositionRole(47), 1);
    // clang-format off
    const std::pair<const char*, std::int16_t> cards[] = {
        {"Moon", m.Moon()}, {"Mer", m.Mer()},   {"Ven", m.Ven()},   {"Mar", m.Mar()},   {"Jup", m.Jup()},
        {"Sat", m.Sat()},   {"Ura", m.Ura()},   {"Nep", m.Nep()},   {"Plu", m.Plu()},   {"Res", m.Res()},
        {"CL", m.CL()},     {"Q", m.Q()},       {"K", m.K()},       {"LR", m.LR()},     {"Env", m.Env()},
        {"Dis", m.Dis()},   {"VMer", m.VMer()}, {"VVen", m.VVen()}, {"VMar", m.VMar()}, {"VJup", m.VJup()},
        {"VSat", m.VSat()}, {"VUra", m.VUra()}, {"VNep", m.VNep()}};
    const std::int16_t expected[] = {51, 4, 16, 29, 18, 52, 10, 2, 44, 31, 41, 19, 20, 17, 46, 19,
                                     50, 33, 22, 42, 39, 41, 52};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(cards[i].second, expected[i]) << cards[i].first;
    EXPECT_EQ(m.CurPeriod(), "Jupiter");
    EXPECT_EQ(m.CurPeriodCard(), 18);
    EXPECT_EQ(m.CurDayCard(), 18);

    const std::tuple<int, int, const char*> marks[] = {
        {5, 3, "Cosmic Lesson and Vertical Uranus"}, {52, 3, "Direct Saturn and Vertical Neptune"},
        {22, 4, "Environment Card"},                 {46, 2, "Moon Card"},
        {1, 2, "Direct Uranus"},                     {2, 2, "Direct Neptune"},
        {3, 2, "Pluto"},                             {4, 2, "Result/Cosmic Reward"},
        {6, 2, "11th Card"},                         {7, 2, "12th Card"},
        {40, 3, "Vertical Mercury"},                 {53, 2, "Direct Uranus"},
        {59, 2, "12th Card"},                        {60, 0, ""},
        {8, 0, ""}};
    // clang-format on
    for (const auto& [row, role, label] : marks) {
        EXPECT_EQ(m.PositionRole(row), role) << row;
        EXPECT_EQ(m.PositionLabel(row), label) << row;
    }
}

TEST_F(Reading, AgesZeroAndMinusOneReadTheLifeAndNaturalColumns)
{
    TMagi m;
    Born(m, "3/17/1972", "2/21/2000");
    m.SetCurCard(3);
    TMagiTestAccess::ReadSpread(m, 0);
    EXPECT_EQ(m.PositionRole(1), 4) << "the Environment mark comes last";
    EXPECT_EQ(m.PositionLabel(1), "Significator and Environment Card");
    EXPECT_EQ(m.Moon(), 52);
    EXPECT_EQ(m.Mer(), 14);
    EXPECT_EQ(m.K(), 48);
    EXPECT_EQ(m.Env(), 3);
    EXPECT_EQ(m.Dis(), 3);

    m.SetCurCard(1);
    TMagiTestAccess::ReadSpread(m, -1);
    EXPECT_EQ(m.Moon(), 52);
    const std::int16_t direct[] = {m.Mer(), m.Ven(), m.Mar(), m.Jup(), m.Sat(), m.Ura(),
                                   m.Nep(), m.Plu(), m.Res(), m.CL(),  m.Q(),   m.K()};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(direct[i], i + 2);
    EXPECT_EQ(m.LR(), 1);
    EXPECT_EQ(m.Env(), 27);
    EXPECT_EQ(m.Dis(), 3);
}

TEST_F(Reading, KingOfSpadesReadsThroughTheWrapRowsAndFoldsTheirLabels)
{
    TMagi m;
    Born(m, "3/17/1972", "2/21/2000");
    m.SetCurCard(52);
    TMagiTestAccess::ReadSpread(m, 30);
    EXPECT_EQ(m.PositionRole(52), 4);
    EXPECT_EQ(m.PositionLabel(52), "Significator and Environment Card");
    const std::string direct[] = {"Direct Mercury",       "Direct Venus",  "Direct Mars",    "Direct Jupiter",
                                  "Direct Saturn",        "Direct Uranus", "Direct Neptune", "Pluto",
                                  "Result/Cosmic Reward", "Cosmic Lesson", "11th Card",      "12th Card"};
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(m.PositionRole(52 + i), 2) << 52 + i;
        EXPECT_EQ(m.PositionLabel(52 + i), direct[i - 1]) << 52 + i;
        // Folded onto row i, which may join a vertical label of its own.
        EXPECT_FALSE(m.PositionLabel(i).empty()) << i;
        if (m.PositionRole(i) == 2) {
            EXPECT_EQ(m.PositionLabel(i).rfind(direct[i - 1], 0), 0u) << i << ": " << m.PositionLabel(i);
        }
    }
}

// A significator in row 41 reaches one wrap row, 53, with its 12th card; the
// fold gives that mark to row 1. The spiritual spread is the natural order,
// where the birth card of 12 January (41, the Two of Spades) stands in row 41.
TEST_F(Reading, SignificatorInRow41FoldsItsTwelfthCardOntoRow1)
{
    TMagi m;
    Born(m, "1/12/1980", "2/21/2000");
    m.SetSpreadType(TSpreadType::spSpiritual);
    ASSERT_EQ(m.PositionRole(41), 1);
    for (int row : {53, 1}) {
        EXPECT_EQ(m.PositionRole(row), 2) << row;
        EXPECT_EQ(m.PositionLabel(row), "12th Card") << row;
    }
    EXPECT_EQ(m.PositionRole(2), 0);
    EXPECT_EQ(m.PositionLabel(2), "");
}

TEST_F(Reading, LongRangeBoundaryBetweenTheLifeSpreadAndTheSpreadOfAge1)
{
    TMagi m;
    Born(m, "3/17/1972", "2/21/2000");
    m.SetCurCard(32);
    for (const auto& [age, lr] : {std::pair{6, 38}, {7, 45}, {14, 4}}) {
        TMagiTestAccess::ReadSpread(m, static_cast<std::int16_t>(age));
        EXPECT_EQ(m.LR(), lr) << age;
    }
}

TEST_F(Reading, LifeAndSpiritualSpreadsTakeTheLongRangeCardFromMercury)
{
    struct Row {
        const char* birthday;
        TSpreadType type;
        std::int16_t mercury;
    };
    // The Six of Diamonds (17 March) stands in row 22 of the Life spread,
    // before the Four of Spades (43); the spiritual spread is the natural
    // order, where the Seven of Diamonds (33) follows it. The King of Spades
    // (1 January) stands in row 52: Mercury is the card of wrap row 53, 3 in
    // the Life spread and 1 in the natural order; counted from the spread of
    // age 12 as other spreads count it, the spiritual long-range card would
    // be 48.
    const Row rows[] = {{"3/17/1972", TSpreadType::spLife, 43},
                        {"3/17/1972", TSpreadType::spSpiritual, 33},
                        {"1/1/1980", TSpreadType::spLife, 3},
                        {"1/1/1980", TSpreadType::spSpiritual, 1}};
    for (const Row& row : rows) {
        TMagi m;
        Born(m, row.birthday, "2/21/2000");
        m.SetSpreadType(row.type);
        EXPECT_EQ(m.Mer(), row.mercury) << row.birthday << " " << SpreadTypeName(row.type);
        EXPECT_EQ(m.LR(), row.mercury) << row.birthday << " " << SpreadTypeName(row.type);
        EXPECT_EQ(m.QAge(), row.type == TSpreadType::spLife ? 90 : 89);
    }
}

TEST_F(Reading, VerticalNeptuneRules)
{
    auto values = GeneratedVerticle();
    const std::size_t rec = test::RecordStart(47);
    struct Case {
        std::int16_t mercury, neptune;
        std::int16_t vnep;
        int row;
        const char* label;
    };
    // Row 2 is the direct Neptune row (folded from row 54); row 4 the Result row.
    // clang-format off
    const Case cases[] = {{40, 2, 0, 2, "Direct Neptune"},
                          {40, 0, 0, 8, ""},
                          {4, 52, 52, 4, "Result/Cosmic Reward and Vertical Mercur"}};
    // clang-format on
    for (const Case& c : cases) {
        values[rec] = c.mercury;
        values[rec + 6] = c.neptune;
        WriteVerticle(values);
        TMagi m;
        SevenDayReading(m);
        EXPECT_EQ(m.VNep(), c.vnep);
        EXPECT_EQ(m.PositionLabel(c.row), c.label);
        EXPECT_EQ(m.PositionLabel(c.row).size(), std::string(c.label).size());
    }
}

TEST_F(Reading, MarksPiledOnOneRowKeepTheirFirstFortyCharacters)
{
    // A record naming row 8, which the direct line leaves unmarked, for all
    // seven verticals: the joined label stops at 40 characters, cut inside
    // its third label, and the later marks leave it as it is.
    auto values = GeneratedVerticle();
    const std::size_t rec = test::RecordStart(47);
    for (std::size_t e = 0; e < 7; ++e)
        values[rec + e] = 8;
    WriteVerticle(values);
    TMagi m;
    SevenDayReading(m);
    EXPECT_EQ(m.PositionRole(8), TMagi::kRoleVertical);
    EXPECT_EQ(m.PositionLabel(8), "Vertical Mercury and Vertical Venus and ");
    EXPECT_EQ(m.VNep(), m.VMer());
}

TEST_F(Reading, PeriodIntervalsOfTheOtherSpreadTypes)
{
    TMagi m;
    Born(m, "3/17/1972", "2/21/2000");
    TMagiTestAccess::SetSpreadTypeOnly(m, TSpreadType::spYearly);
    m.SetMerDate("3/1/2000");
    m.SetVenDate("3/10/2000");
    m.SetMarDate("3/20/2000");
    m.SetJupDate("4/1/2000");
    m.SetSatDate("5/1/2000");
    m.SetUraDate("6/1/2000");
    m.SetNepDate("7/1/2000");
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"3/10/2000", "Venus"},   {"3/9/2000", "Mercury"}, {"1/1/1999", "Mercury"}, {"3/19/2000", "Venus"},
        {"3/20/2000", "Mars"},    {"4/30/2000", "Jupiter"}, {"5/1/2000", "Saturn"},  {"6/30/2000", "Uranus"},
        {"7/1/2000", "Neptune"},  {"1/1/2050", "Neptune"}};
    for (const auto& [day, planet] : cases) {
        m.SetCurDayCard(77);
        TMagiTestAccess::SetCurDateValue(m, StrToDate(day));
        TMagiTestAccess::ReadSpread(m, 10);
        EXPECT_EQ(m.CurPeriod(), planet) << day;
        EXPECT_EQ(m.CurDayCard(), 77) << "the day card stays with spread types other than seven days";
    }
    m.SetJupDate("x");
    EXPECT_THROW(TMagiTestAccess::ReadSpread(m, 10), EConvertError);
}

TEST_F(Reading, DayCardMethods)
{
    TMagi m;
    Born(m, "3/17/1972", "12/31/2000");
    m.SetSpreadType(TSpreadType::sp7Day);
    m.SetDayCardMethod(TDayCardMethod::dcmSolar);
    EXPECT_EQ(m.CurPeriodCard(), 53);
    EXPECT_EQ(m.CurDayCard(), 53);

    // Combination: the solar value of the day added to the quadrate card, less 52 past 52.
    Born(m, "3/17/1972", "12/1/2000"); // solar value 30
    m.SetSpreadType(TSpreadType::sp7Day);
    m.SetDayCardMethod(TDayCardMethod::dcmQuadrate);
    EXPECT_EQ(m.CurPeriodCard(), 14); // the Mercury card: 12/1/2000 begins a week of days
    m.SetDayCardMethod(TDayCardMethod::dcmCombination);
    EXPECT_EQ(m.CurPeriodCard(), 44); // 14 + 30
    EXPECT_EQ(m.CurDayCard(), 44);

    // No period date matches the day: the period card kept is combined with the
    // day's solar value. 12/1: 30; kept 40 gives 30 + 40 - 52, kept 22 gives 52
    // exactly, which stays. 12/31: 53 (the Joker), past 52 once and never past
    // the Joker.
    struct Case {
        const char* day;
        int kept;
        int combined;
    };
    const Case cases[] = {{"12/1/2000", 40, 18},  {"12/1/2000", 22, 52},  {"12/31/2000", 1, 2},
                          {"12/31/2000", 51, 52}, {"12/31/2000", 52, 53}, {"12/31/2000", 53, 53}};
    for (const Case& c : cases) {
        Born(m, "3/17/1972", c.day);
        m.SetSpreadType(TSpreadType::sp7Day);
        m.SetDayCardMethod(TDayCardMethod::dcmCombination);
        for (const auto set : {&TMagi::SetMerDate, &TMagi::SetVenDate, &TMagi::SetMarDate, &TMagi::SetJupDate,
                               &TMagi::SetSatDate, &TMagi::SetUraDate, &TMagi::SetNepDate})
            (m.*set)("1/1/1990");
        m.SetCurPeriodCard(static_cast<std::int16_t>(c.kept));
        TMagiTestAccess::ReadSpread(m, m.QAge());
        EXPECT_EQ(m.CurPeriodCard(), c.combined) << c.day << ", kept " << c.kept;
        EXPECT_EQ(m.CurDayCard(), c.combined) << c.day << ", kept " << c.kept;
    }
}

// Each day of the seven from Friday 2/18/2000 (the weekday of a 3/17/1972
// birth) takes the direct card of its planet in the spread of week 1457:
// Mercury 4 .. Neptune 2 (the reading of 2/21/2000 above), the last day too.
TEST_F(Reading, EachOfTheSevenDaysTakesItsPlanetsCard)
{
    struct Day {
        const char* date;
        const char* planet;
        std::int16_t card;
    };
    const Day days[] = {{"2/18/2000", "Mercury", 4}, {"2/19/2000", "Venus", 16}, {"2/20/2000", "Mars", 29},
                        {"2/21/2000", "Jupiter", 18}, {"2/22/2000", "Saturn", 52}, {"2/23/2000", "Uranus", 10},
                        {"2/24/2000", "Neptune", 2}};
    for (const Day& day : days) {
        TMagi m;
        Born(m, "3/17/1972", day.date);
        m.SetSpreadType(TSpreadType::sp7Day);
        EXPECT_EQ(m.QAge(), 1457) << day.date;
        EXPECT_EQ(m.MerDate(), "2/18/2000") << day.date;
        EXPECT_EQ(m.CurPeriod(), day.planet) << day.date;
        EXPECT_EQ(m.CurPeriodCard(), day.card) << day.date;
        EXPECT_EQ(m.CurDayCard(), day.card) << day.date;
    }
}

TEST_F(Reading, SevenDayTextsStoredFromOutsideCountByTheirDates)
{
    TMagi m;
    SevenDayReading(m); // 2/21/2000 is the Jupiter day, its card 18; Venus holds 16
    m.SetJupDate("x");
    EXPECT_TRUE(std::isnan(m.PeriodStart(3)));
    m.SetCurPeriodCard(77);
    TMagiTestAccess::ReadSpread(m, m.QAge());
    EXPECT_EQ(m.CurPeriodCard(), 77) << "a text that is no date is no day, and no error";
    EXPECT_EQ(m.CurPeriod(), "Jupiter") << "kept";
    m.SetVenDate("02/21/2000");
    TMagiTestAccess::ReadSpread(m, m.QAge());
    EXPECT_EQ(m.CurPeriod(), "Venus");
    EXPECT_EQ(m.CurPeriodCard(), 16);
    EXPECT_EQ(m.VenDate(), "02/21/2000");
}

TEST_F(Reading, DataFileFailuresLeaveTheCardsAndEmptyTheMarks)
{
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string message;
    };
    // clang-format on
    auto values = GeneratedVerticle();
    auto outOfRange = values;
    outOfRange[11 * 7 + 2] = 53;
    auto zeroMercury = values;
    zeroMercury[0] = 0;
    const std::string file = (std::filesystem::current_path() / "Verticle.DTA").string();
    // clang-format off
    const Case cases[] = {
        {"missing", [] { std::filesystem::remove("Verticle.DTA"); },
         "File not found. " + file + " does not exist"},
        {"short", [&] { WriteVerticle(values, 51); },
         "Read beyond end of file. " + file + " ends after 714 bytes; 52 records of 14 bytes take 728"},
        {"row 53", [&] { WriteVerticle(outOfRange); },
         "Verticle.DTA is damaged: record 12 names row 53, outside 1..52"},
        {"row 0", [&] { WriteVerticle(zeroMercury); },
         "Verticle.DTA is damaged: record 1 names row 0, outside 1..52"},
#if !defined(_WIN32)
        // Replaced by a FIFO while the program runs: refused, not waited on.
        // Last: the next case would write its table into the FIFO.
        {"FIFO", [] { std::filesystem::remove("Verticle.DTA"); ::mkfifo("Verticle.DTA", 0600); },
         "I/O error " + std::to_string(EINVAL) + ". " + file + " is a FIFO (a named pipe), not a file of records"},
#endif
    };
    // clang-format on
    for (const Case& c : cases) {
        WriteVerticle(values);
        TMagi m;
        SevenDayReading(m);
        c.damage();
        try {
            m.SetSpreadType(TSpreadType::spYearly);
            ADD_FAILURE() << c.what;
        } catch (const KelvaroError& e) {
            EXPECT_EQ(e.what(), c.message) << c.what;
        }
        EXPECT_EQ(m.Mer(), 4) << c.what;
        EXPECT_EQ(m.VNep(), 52) << c.what;
        EXPECT_EQ(m.CurPeriodCard(), 18) << c.what;
        for (int r = 1; r <= TMagi::kRows; ++r)
            EXPECT_EQ(m.PositionRole(r), 0) << c.what;
        EXPECT_EQ(m.SpreadType(), TSpreadType::spYearly);
    }
}

TEST_F(Reading, NegativeAgesStayInsideTheTable)
{
    TMagi m;
    Born(m, "3/17/1972", "2/21/2000");
    for (int card = 1; card <= 52; ++card) {
        m.SetCurCard(static_cast<std::int16_t>(card));
        for (int a : {-2, -6, -7, -8, -100, -32768}) {
            TMagiTestAccess::ReadSpread(m, static_cast<std::int16_t>(a));
            EXPECT_GE(m.LR(), 1);
            EXPECT_LE(m.LR(), 52);
            EXPECT_EQ(m.SpreadCell(1, 3), 25) << "the working column as the base build left it";
        }
    }
}

// Below age -1 the reading column is the working column as the base build left
// it, the spread of age 1; the long-range card still counts from the Life
// spread, m + 1 rows after the significator with m negative.
TEST_F(Reading, AgesBelowMinusOneReadTheSpreadOfAge1)
{
    struct Row {
        int age, card;
        std::int16_t moon, mer, k, lr;
    };
    // Significator rows in the spread of age 1: 32 in row 12, 39 in row 31,
    // 3 in row 27, 52 in row 52. Life rows: 32 in 22, 39 in 16, 3 in 1, 52 in 52.
    const Row rows[] = {{-2, 32, 11, 45, 44, 21},
                        {-4, 39, 18, 37, 49, 48},
                        {-7, 3, 19, 1, 8, 14},
                        {-100, 52, 20, 25, 32, 34}};
    TMagi m;
    Born(m, "3/17/1972", "2/21/2000");
    for (const Row& row : rows) {
        m.SetCurCard(static_cast<std::int16_t>(row.card));
        TMagiTestAccess::ReadSpread(m, static_cast<std::int16_t>(row.age));
        const std::string name = std::to_string(row.age) + "/" + std::to_string(row.card);
        EXPECT_EQ(m.Moon(), row.moon) << name;
        EXPECT_EQ(m.Mer(), row.mer) << name;
        EXPECT_EQ(m.K(), row.k) << name;
        EXPECT_EQ(m.LR(), row.lr) << name;
    }

    // A birthday four years ahead: the yearly reading of age -4, in its Uranus
    // period (11/25/2026 to 1/17/2027).
    TMagi future;
    Born(future, "3/10/2030", "12/15/2026");
    EXPECT_EQ(future.QAge(), -4);
    EXPECT_EQ(future.Moon(), 18);
    EXPECT_EQ(future.Mer(), 37);
    EXPECT_EQ(future.LR(), 48);
    EXPECT_EQ(future.CurPeriod(), "Uranus");
    EXPECT_EQ(future.CurPeriodCard(), 10);
}

TEST_F(Reading, JokerBirthCardReadsAsTheJokerEverywhere)
{
    TMagi m;
    Born(m, "12/31/1980", "6/15/2001");
    EXPECT_EQ(m.BC(), 53);
    EXPECT_EQ(m.BCStr(), "JOK");
    EXPECT_EQ(m.Planet(), "Saturn");
    EXPECT_EQ(m.PRCard(), 53);
    EXPECT_EQ(m.PRCardStr(), "JOK");
    EXPECT_EQ(m.PRCard2(), 0);
    for (TSpreadType t : {TSpreadType::spYearly, TSpreadType::sp7Year, TSpreadType::spLife,
                          TSpreadType::sp7Week, TSpreadType::sp7Day, TSpreadType::spSpiritual}) {
        m.SetSpreadType(t);
        for (std::int16_t c :
             {m.Moon(), m.Mer(), m.Ven(), m.Mar(), m.Jup(), m.Sat(), m.Ura(), m.Nep(), m.Plu(), m.Res(),
              m.CL(), m.Q(), m.K(), m.VMer(), m.VNep(), m.LR(), m.Env(), m.Dis(), m.CurPeriodCard()})
            EXPECT_EQ(c, 53) << SpreadTypeName(t);
        for (int r = 1; r <= TMagi::kRows; ++r)
            EXPECT_EQ(m.PositionRole(r), 0);
    }
    EXPECT_EQ(m.CurDayCard(), 53);
    for (TSignificator s : {TSignificator::sJ, TSignificator::sQ, TSignificator::sK, TSignificator::sPR}) {
        m.SetCard(s);
        EXPECT_EQ(m.CurCard(), 53) << SignificatorName(s);
    }
}

} // namespace
} // namespace kelvaro
