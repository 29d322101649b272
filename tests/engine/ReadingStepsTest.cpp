// The reading of a day in its steps, as the main window shows it and the
// reading tool prints it, and the sentences that put it into words.
#include "engine/PlanetaryPeriods.h"
#include "tests/engine/EngineTestSupport.h"

#include <stdexcept>

namespace kelvaro {
namespace {

class ReadingSteps : public EngineTest {};

// What the engine held at each step told, in the order told; it throws at
// the step named `failAt`.
class RecordingTeller final : public IReadingTeller {
public:
    explicit RecordingTeller(const TMagi& magi, std::string failAt = "") : magi_(magi), failAt_(failAt) {}
    void TellBirthCard() override { Record("birth card", std::to_string(magi_.BC())); }
    void TellYear(const std::optional<CurrentPeriod>& period) override
    {
        Record("year", period ? std::string(kPlanets[period->index].periodName) + " " + period->begins + " " +
                                    period->ends + (period->card == magi_.Nep() ? " Nep" : " ?")
                              : "none");
    }
    void TellDay(int day) override { Record("day", std::to_string(day)); }

    std::vector<std::string> told;

private:
    void Record(const std::string& step, const std::string& what)
    {
        told.push_back(step + ": " + SpreadTypeName(magi_.SpreadType()) + " " + magi_.CurDate() + " " + what);
        if (step == failAt_)
            throw std::runtime_error(step);
    }
    const TMagi& magi_;
    std::string failAt_;
};

TEST_F(ReadingSteps, TellTheDayAfterTheYearEachAsItIsMade)
{
    // Born 3/17/1972 (birth card 32), the engine's today a day in 1999 and
    // its spread the seven weeks: the day's text is the reading's date before
    // anything is told. On 2/21/2000 the yearly periods run from 3/17/1999,
    // the Neptune one from 1/24/2000 to the next birthday; 2/21/2000 is the
    // fourth day, Jupiter's, of the week begun on Friday 2/18/2000.
    TMagi m;
    Born(m, "3/17/1972", "6/1/1999");
    m.SetSpreadType(TSpreadType::sp7Week);
    RecordingTeller teller(m);
    TellReading(m, StrToDate("2/21/2000") + 0.75, teller);
    const std::vector<std::string> expected = {
        "birth card: sp7Week 2/21/2000 32",
        "year: spYearly 2/21/2000 Neptune Period 1/24/2000 3/17/2000 Nep",
        "day: sp7Day 2/21/2000 3",
    };
    EXPECT_EQ(teller.told, expected);
    EXPECT_EQ(m.SpreadType(), TSpreadType::sp7Day);
}

TEST_F(ReadingSteps, AFailingStepEndsTheReadingWhereItStands)
{
    struct Row {
        const char* failAt;
        std::size_t told;
        TSpreadType left; // the spread of the last step made
    };
    const Row rows[] = {{"birth card", 1, TSpreadType::sp7Week},
                        {"year", 2, TSpreadType::spYearly},
                        {"day", 3, TSpreadType::sp7Day}};
    for (const Row& row : rows) {
        TMagi m;
        Born(m, "3/17/1972", "6/1/1999");
        m.SetSpreadType(TSpreadType::sp7Week);
        RecordingTeller teller(m, row.failAt);
        EXPECT_THROW(TellReading(m, StrToDate("2/21/2000"), teller), std::runtime_error) << row.failAt;
        EXPECT_EQ(teller.told.size(), row.told) << row.failAt;
        EXPECT_EQ(m.SpreadType(), row.left) << row.failAt;
    }
}

TEST_F(ReadingSteps, SevenDaysOfADayTheEngineMayRefuse)
{
    struct Row {
        const char* birthday;
        const char* today;
        const char* date;
        int day;
        const char* curDate;
    };
    // A week of days begins on the weekday of birth: Friday for 3/17/1972,
    // Monday for 2/21/2000. The day before a birth is refused and the reading
    // stays on the engine's date.
    const Row rows[] = {{"3/17/1972", "2/21/2000", "2/18/2000", 0, "2/18/2000"},
                        {"3/17/1972", "2/21/2000", "2/22/2000", 4, "2/22/2000"},
                        {"3/17/1972", "2/21/2000", "2/24/2000", 6, "2/24/2000"},
                        {"2/21/2000", "2/21/2000", "2/20/2000", 0, "2/21/2000"},
                        {"2/21/2000", "2/21/2000", "2/23/2000", 2, "2/23/2000"}};
    for (const Row& row : rows) {
        TMagi m;
        Born(m, row.birthday, row.today);
        EXPECT_EQ(ReadSevenDays(m, StrToDate(row.date) + 0.5), row.day) << row.birthday << " " << row.date;
        EXPECT_EQ(m.SpreadType(), TSpreadType::sp7Day);
        EXPECT_EQ(m.CurDate(), row.curDate) << row.birthday << " " << row.date;
    }
}

// A period holds its first day and ends the day before the next one begins:
// on 3/17/1972's yearly reading of 1999-2000, each period's first day is
// its own and the day before belongs to the period before; Mercury begins
// on the birthday, Neptune ends on the day before the next.
TEST_F(ReadingSteps, APeriodHoldsItsFirstDayUpToTheNextOnesFirst)
{
    TMagi m;
    Born(m, "3/17/1972", "2/21/2000");
    m.SetSpreadType(TSpreadType::spYearly);
    m.SetCurDate("2/21/2000");
    std::string starts[8];
    for (int i = 0; i < 7; ++i)
        starts[i] = (m.*kPlanets[i].date)();
    starts[7] = "3/17/2000";
    ASSERT_EQ(starts[0], "3/17/1999");
    const auto expectPeriod = [&](TDateTime day, int index) {
        const std::string date = DateToStr(day);
        m.SetCurDate(date);
        ASSERT_EQ((m.*kPlanets[index].date)(), starts[index]) << date;
        const std::optional<CurrentPeriod> period = FindCurrentPeriod(m);
        ASSERT_TRUE(period) << date;
        EXPECT_EQ(period->index, index) << date;
        EXPECT_EQ(period->begins, starts[index]) << date;
        EXPECT_EQ(period->ends, starts[index + 1]) << date;
    };
    for (int i = 0; i < 7; ++i) {
        expectPeriod(StrToDate(starts[i]), i);
        expectPeriod(StrToDate(starts[i + 1]) - 1, i);
    }
}

TEST(ReadingSentences, PutTheReadingIntoWords)
{
    const std::pair<std::string, std::string> rows[] = {
        {TodaySentence(EncodeDate(2000, 2, 21) + 0.99), "Today is 2/21/2000."},
        {TodaySentence(EncodeDate(1999, 12, 2)), "Today is 12/2/1999."},
        {DaysAliveSentence(10202), "You have been alive for 10202 days."},
        {DaysAliveSentence(0), "You have been alive for 0 days."},
        {DaysAliveSentence(-9), "You have been alive for -9 days."},
        {PeriodSentence("Neptune Period"), "You are now in your Neptune Period"},
        {PeriodSentence(""), "You are now in your "},
        {BeginsOnText("1/24/2000"), "begins on 1/24/2000"},
        {EndsOnText("3/17/2000"), "ends on 3/17/2000"},
        {PeriodDatesSentence("begins on 1/24/2000", "ends on 3/17/2000"),
         "which begins on 1/24/2000 and ends on 3/17/2000"},
        // Without a period the window makes them of what its labels held.
        {PeriodDatesSentence("Label9", "Label11"), "which Label9 and Label11"},
    };
    for (const auto& [made, expected] : rows)
        EXPECT_EQ(made, expected);
}

} // namespace
} // namespace kelvaro
