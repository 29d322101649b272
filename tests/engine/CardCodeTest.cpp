/*
 * Checks the conversion of card numbers to short codes and of a month and day to a solar value,
 * then the state of a fresh engine. The engine tests use a bare TMagi with no clock, asker or
 * message receiver wired in. They separate setters that recalculate, and so fail without a
 * birthday, from setters that only store their value.
 */
#include "platform/core/Errors.h"
#include "tests/engine/EngineTestSupport.h"

#include <set>

namespace kelvaro {
namespace {

TEST(CardCode, CodesOfTheTable)
{
    // Numbers tried outside 1 to 56, out to both ends of the 16-bit range, must give an empty code
    // rather than an error.
    const std::pair<int, const char*> cases[] = {
        {1, "AH"},        {10, "10H"}, {11, "JH"},  {13, "KH"}, {14, "AC"},  {32, "6D"},
        {36, "10D"},      {38, "QD"},  {49, "10S"}, {52, "KS"}, {53, "JOK"}, {55, "ZZZZZZ"},
        {56, "MM/DD/YY"}, {0, ""},     {57, ""},    {-1, ""},   {32767, ""}, {-32768, ""}};
    for (const auto& [id, code] : cases)
        EXPECT_EQ(CardCode(static_cast<std::int16_t>(id)), code) << id;
    EXPECT_EQ(CardCode(54), std::string(120, 'X'));
}

TEST(CardCode, EveryPlayingCardHasADistinctCodeOfRankAndSuit)
{
    std::set<std::string> seen;
    for (int n = 1; n <= 52; ++n) {
        const std::string code = CardCode(static_cast<std::int16_t>(n));
        // Suits run in blocks of 13, so 13 gives index 0 (H), 14 gives 1 (C) and 52 gives 3 (S).
        // The suit is the last character because the rank may take two, as in 10H.
        EXPECT_EQ(code.back(), "HCDS"[(n - 1) / 13]);
        EXPECT_TRUE(seen.insert(code).second) << code;
    }
}

TEST(CardCode, SolarValues)
{
    EXPECT_EQ(SolarValue(1, 1), 52);
    EXPECT_EQ(SolarValue(12, 30), 1);
    // The other rows fit 55 - (2 * month + day), as 3/17 gives 55 - 23 = 32; here that would be 0,
    // and 53 is expected instead.
    EXPECT_EQ(SolarValue(12, 31), 53);
    EXPECT_EQ(SolarValue(3, 17), 32);
    EXPECT_EQ(SolarValue(7, 4), 37);
}

TEST(NewEngine, StartsEmpty)
{
    TMagi m;
    EXPECT_EQ(m.SpreadType(), TSpreadType::spYearly);
    EXPECT_EQ(m.Card(), TSignificator::sBC);
    EXPECT_EQ(m.DayCardMethod(), TDayCardMethod::dcmQuadrate);
    EXPECT_FALSE(m.ScorpioMars());
    EXPECT_FALSE(m.RulerSupplied());
    const std::int16_t numbers[] = {m.BC(),         m.PRCard(), m.PRCard2(), m.CurCard(), m.CurPeriodCard(),
                                    m.CurDayCard(), m.Age(),    m.QAge(),    m.CurAge(),  m.Moon(),
                                    m.Mer(),        m.K(),      m.VMer(),    m.VNep(),    m.LR(),
                                    m.Env(),        m.Dis(),    m.Month(),   m.BYear()};
    for (std::int16_t n : numbers)
        EXPECT_EQ(n, 0);
    for (const std::string* t : {&m.Birthday(), &m.CurDate(), &m.CurPeriod(), &m.PRCardStr(), &m.PRCard2Str(),
                                 &m.BCStr(), &m.Planet(), &m.MerDate(), &m.NepDate()})
        EXPECT_TRUE(t->empty());
    for (int r = 1; r <= TMagi::kRows; ++r) {
        EXPECT_EQ(m.PositionRole(r), 0);
        EXPECT_EQ(m.SpreadCell(r, 1), 0);
    }
}

TEST(NewEngine, RecalculationWithoutABirthdayRaisesTheConversionErrorAfterStoring)
{
    TMagi m;
    // The setter stores its value before it recalculates, so the new spread type stays although
    // the call throws.
    EXPECT_THROW(m.SetSpreadType(TSpreadType::sp7Day), EConvertError);
    EXPECT_EQ(m.SpreadType(), TSpreadType::sp7Day);
    try {
        m.SetCurDate("1/1/2000");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid date");
    }
    EXPECT_EQ(m.CurDate(), "1/1/2000");
}

TEST(PlainStores, ChangeNothingButTheirProperty)
{
    TMagi m;
    m.SetQAge(5);
    m.SetAge(7);
    m.SetCurAge(9);
    m.SetMerDate("x");
    EXPECT_EQ(m.QAge(), 5);
    EXPECT_EQ(m.Age(), 7);
    EXPECT_EQ(m.CurAge(), 9);
    EXPECT_EQ(m.MerDate(), "x");
    EXPECT_EQ(m.CurDate(), "");
    EXPECT_EQ(m.Mer(), 0);
}

} // namespace
} // namespace kelvaro
