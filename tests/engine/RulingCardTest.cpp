#include "EngineTestSupport.h"

namespace kelvaro {
namespace {

class RulingCard : public EngineTest {};

TEST_F(RulingCard, PlanetsAndCards)
{
    struct Case {
        const char* birthday;
        const char* planet;
        int card;
        const char* code;
        int card2;
        const char* code2;
    };
    // clang-format off
    const Case cases[] = {
        {"3/17/1972", "Neptune", 38, "QD", 0, ""}, {"11/1/1972", "Pluto", 5, "5H", 36, "10D"},
        {"7/4/1972", "Moon", 26, "KC", 0, ""},     {"8/1/1972", "Sun", 38, "QD", 0, ""},
        {"1/1/1972", "Saturn", 18, "5C", 0, ""},   {"5/19/1972", "Venus", 4, "4H", 0, ""},
        {"5/23/1972", "Mercury", 48, "9S", 0, ""}, {"12/31/1972", "Saturn", 53, "JOK", 0, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        TMagi m;
        Born(m, c.birthday, "1/1/2001");
        EXPECT_EQ(m.Planet(), c.planet) << c.birthday;
        EXPECT_EQ(m.PRCard(), c.card) << c.birthday;
        EXPECT_EQ(m.PRCardStr(), c.code) << c.birthday;
        EXPECT_EQ(m.PRCard2(), c.card2) << c.birthday;
        EXPECT_EQ(m.PRCard2Str(), c.code2) << c.birthday;
        EXPECT_FALSE(m.ScorpioMars());
    }
    EXPECT_TRUE(asker_.questions.empty());
}

TEST_F(RulingCard, EveryDayOfTheYearHasItsPlanetOrQuestion)
{
    // Cusp days per month: one in January, February, June and July, three in May, two elsewhere.
    const int cuspDays[] = {1, 1, 2, 2, 3, 1, 1, 2, 2, 2, 2, 2};
    for (int month = 1; month <= 12; ++month) {
        asker_.questions.clear();
        for (int day = 1; day <= DaysInMonth(2000, month); ++day) {
            TMagi m;
            Born(m, std::to_string(month) + "/" + std::to_string(day) + "/2000", "1/1/2001");
            EXPECT_FALSE(m.Planet().empty());
        }
        EXPECT_EQ(static_cast<int>(asker_.questions.size()), cuspDays[month - 1]) << month;
    }
}

TEST_F(RulingCard, CuspQuestionOffersBothSignsAndTakesTheAnswer)
{
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"1/21/1990", "Capricorn|Aquarius", "Saturn", "Uranus"},
        {"5/20/1990", "Taurus|Gemini", "Venus", "Mercury"},
        {"5/22/1990", "Taurus|Gemini", "Venus", "Mercury"},
        {"10/24/1990", "Libra|Scorpio", "Venus", "Pluto"},
        {"12/22/1990", "Sagittarius|Capricorn", "Jupiter", "Saturn"}};
    for (const auto& [birthday, question, first, second] : cases) {
        for (int answer : {0, 1, 7}) {
            asker_.questions.clear();
            asker_.answer = answer;
            TMagi m;
            Born(m, birthday, "1/1/2001");
            ASSERT_EQ(asker_.questions.size(), 1u);
            EXPECT_EQ(asker_.questions[0], question);
            EXPECT_EQ(m.Planet(), answer == 0 ? first : second) << birthday << " " << answer;
            EXPECT_EQ(m.CuspChoice(), answer);
        }
    }
    TMagi silent; // no asker: the first sign
    clock_.now = StrToDate("1/1/2001");
    silent.SetClock(&clock_);
    silent.SetBirthday("1/21/1990");
    EXPECT_EQ(silent.Planet(), "Saturn");
}

TEST_F(RulingCard, RulerSuppliedKeepsTheRulerAndAsksNothing)
{
    TMagi m;
    Born(m, "11/1/1972", "1/1/2001");
    m.SetScorpioMars(true);
    m.SetRulerSupplied(true);
    asker_.questions.clear();
    clock_.now = StrToDate("1/1/2001");
    m.SetBirthday("1/21/1990");
    EXPECT_TRUE(asker_.questions.empty());
    EXPECT_EQ(m.Planet(), "Pluto");
    EXPECT_EQ(m.PRCard(), 5);
    EXPECT_EQ(m.PRCard2(), 36);
    EXPECT_EQ(m.PRCard2Str(), "10D");
    EXPECT_TRUE(m.ScorpioMars());
    EXPECT_EQ(m.BC(), 32); // 1/21: the Six of Diamonds
}

} // namespace
} // namespace kelvaro
