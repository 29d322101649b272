/*
 * Gives TMagi objects a birthday and checks the ruling planet, the ruling card or cards, and
 * whether the user is asked to choose between two signs. The fixture's asker_ records each
 * question as "first|second" and supplies the answer, while clock_ supplies the day. Both are
 * shared by the objects of one test, so the recorded questions pile up until a test clears them.
 * The tests go from sample birthdays to the cusp days of the whole year, then to the answers and
 * to a ruler that is kept.
 */
#include "tests/engine/EngineTestSupport.h"

namespace kelvaro {
namespace {

class RulingCard : public EngineTest {};

TEST_F(RulingCard, PlanetsAndCards)
{
    // card2 is 0 and code2 empty where there is one ruling card. The card lies as many rows below
    // the birth card in the Life spread as the planet's place, Mercury being 1. 11/1 has birth
    // card 32 in row 22: Pluto, the eighth, gives row 30, card 5, and Mars, the third, gives row
    // 25, card 36, as the second card.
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
        // Birth cards 27 (AD, row 28), 30 (4D, row 44) and 50 (JS, row 20) of the Life spread.
        {"3/22/1980", "Mars", 16, "3C", 0, ""},    {"12/1/1980", "Jupiter", 45, "6S", 0, ""},
        {"2/1/1972", "Uranus", 47, "8S", 0, ""},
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
    // None of these birthdays is a cusp day, so a question here means that a cusp has spread to a
    // neighbouring day.
    EXPECT_TRUE(asker_.questions.empty());
}

TEST_F(RulingCard, EveryDayOfTheYearHasItsPlanetOrQuestion)
{
    // Cusp days per month: one in January, February, June and July, three in May, two elsewhere.
    const int cuspDays[] = {1, 1, 2, 2, 3, 1, 1, 2, 2, 2, 2, 2};
    // 2000 is a leap year, so 2/29 is covered too.
    for (int month = 1; month <= 12; ++month) {
        // Cleared for each month, as the count below is that of one month.
        asker_.questions.clear();
        for (int day = 1; day <= DaysInMonth(2000, month); ++day) {
            TMagi m;
            Born(m, std::to_string(month) + "/" + std::to_string(day) + "/2000", "1/1/2001");
            EXPECT_FALSE(m.Planet().empty());
        }
        // Counts the cusp days but does not say which they are; the next test fixes the days
        // themselves.
        EXPECT_EQ(static_cast<int>(asker_.questions.size()), cuspDays[month - 1]) << month;
    }
}

// The edges of each month's cusp: the last day before it, every cusp day (the
// question, with the first sign kept) and the first day after it.
TEST_F(RulingCard, CuspEdgesOfEveryMonth)
{
    // On a cusp day `planet` belongs to the first sign: 5/22 still gives Venus with a question,
    // 5/23 gives Mercury without one.
    struct Row {
        int month, day;
        const char* planet;
        const char* question; // empty: none asked
    };
    // clang-format off
    const Row rows[] = {
        {1, 20, "Saturn", ""},   {1, 21, "Saturn", "Capricorn|Aquarius"},     {1, 22, "Uranus", ""},
        {2, 19, "Uranus", ""},   {2, 20, "Uranus", "Aquarius|Pisces"},        {2, 21, "Neptune", ""},
        {3, 19, "Neptune", ""},  {3, 20, "Neptune", "Pisces|Aries"},          {3, 21, "Neptune", "Pisces|Aries"},
        {3, 22, "Mars", ""},
        {4, 19, "Mars", ""},     {4, 20, "Mars", "Aries|Taurus"},             {4, 21, "Mars", "Aries|Taurus"},
        {4, 22, "Venus", ""},
        {5, 19, "Venus", ""},    {5, 20, "Venus", "Taurus|Gemini"},           {5, 21, "Venus", "Taurus|Gemini"},
        {5, 22, "Venus", "Taurus|Gemini"},                                     {5, 23, "Mercury", ""},
        {6, 21, "Mercury", ""},  {6, 22, "Mercury", "Gemini|Cancer"},         {6, 23, "Moon", ""},
        {7, 22, "Moon", ""},     {7, 23, "Moon", "Cancer|Leo"},               {7, 24, "Sun", ""},
        {8, 21, "Sun", ""},      {8, 22, "Sun", "Leo|Virgo"},                 {8, 23, "Sun", "Leo|Virgo"},
        {8, 24, "Mercury", ""},
        {9, 21, "Mercury", ""},  {9, 22, "Mercury", "Virgo|Libra"},           {9, 23, "Mercury", "Virgo|Libra"},
        {9, 24, "Venus", ""},
        {10, 22, "Venus", ""},   {10, 23, "Venus", "Libra|Scorpio"},          {10, 24, "Venus", "Libra|Scorpio"},
        {10, 25, "Pluto", ""},
        {11, 21, "Pluto", ""},   {11, 22, "Pluto", "Scorpio|Sagittarius"},    {11, 23, "Pluto", "Scorpio|Sagittarius"},
        {11, 24, "Jupiter", ""},
        {12, 20, "Jupiter", ""}, {12, 21, "Jupiter", "Sagittarius|Capricorn"}, {12, 22, "Jupiter", "Sagittarius|Capricorn"},
        {12, 23, "Saturn", ""},
    };
    // clang-format on
    for (const Row& row : rows) {
        const std::string birthday = std::to_string(row.month) + "/" + std::to_string(row.day) + "/1980";
        asker_.questions.clear();
        TMagi m;
        Born(m, birthday, "1/1/2001");
        EXPECT_EQ(m.Planet(), row.planet) << birthday;
        // Comparing whole lists catches a missing question, a wrong one and one that is asked
        // twice.
        const std::vector<std::string> asked =
            *row.question ? std::vector<std::string>{row.question} : std::vector<std::string>{};
        EXPECT_EQ(asker_.questions, asked) << birthday;
    }
}

TEST_F(RulingCard, CuspQuestionOffersBothSignsAndTakesTheAnswer)
{
    // Birthday, question, then the planets of the first and the second sign.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"1/21/1990", "Capricorn|Aquarius", "Saturn", "Uranus"},
        {"5/20/1990", "Taurus|Gemini", "Venus", "Mercury"},
        {"5/22/1990", "Taurus|Gemini", "Venus", "Mercury"},
        {"10/24/1990", "Libra|Scorpio", "Venus", "Pluto"},
        {"12/22/1990", "Sagittarius|Capricorn", "Jupiter", "Saturn"}};
    for (const auto& [birthday, question, first, second] : cases) {
        // 0 takes the first sign and any other answer tried takes the second. 7 shows that
        // CuspChoice hands back the answer as given, not reduced to 0 or 1.
        for (int answer : {0, 1, 7}) {
            asker_.questions.clear();
            asker_.answer = answer;
            TMagi m;
            Born(m, birthday, "1/1/2001");
            // ASSERT rather than EXPECT, because the next line reads element 0.
            ASSERT_EQ(asker_.questions.size(), 1u);
            EXPECT_EQ(asker_.questions[0], question);
            EXPECT_EQ(m.Planet(), answer == 0 ? first : second) << birthday << " " << answer;
            EXPECT_EQ(m.CuspChoice(), answer);
        }
    }
    TMagi silent; // no asker: the first sign
    // Set up by hand with a clock but without an asker.
    clock_.now = StrToDate("1/1/2001");
    silent.SetClock(&clock_);
    silent.SetBirthday("1/21/1990");
    EXPECT_EQ(silent.Planet(), "Saturn");
}

// A supplied ruler outlasts a change of birthday: planet, both ruling cards and ScorpioMars stay,
// while the birth card is that of the new birthday.
TEST_F(RulingCard, RulerSuppliedKeepsTheRulerAndAsksNothing)
{
    TMagi m;
    Born(m, "11/1/1972", "1/1/2001");
    m.SetScorpioMars(true);
    m.SetRulerSupplied(true);
    // Drops whatever the first birthday may have recorded, so that the check below concerns the
    // second alone.
    asker_.questions.clear();
    clock_.now = StrToDate("1/1/2001");
    m.SetBirthday("1/21/1990");
    EXPECT_TRUE(asker_.questions.empty());
    // Worked out afresh, 1/21 would ask and, with the first sign, give Saturn: five rows below row
    // 22 is row 27, card 1 instead of 5.
    EXPECT_EQ(m.Planet(), "Pluto");
    EXPECT_EQ(m.PRCard(), 5);
    EXPECT_EQ(m.PRCard2(), 36);
    EXPECT_EQ(m.PRCard2Str(), "10D");
    EXPECT_TRUE(m.ScorpioMars());
    EXPECT_EQ(m.BC(), 32); // 1/21: the Six of Diamonds
}

} // namespace
} // namespace kelvaro
