/*
 * Checks the card table of TMagi against a small model that makes each spread by repeating one
 * permutation. Column 1 holds the natural order, column 2 the life spread and column 3 the working
 * spread; OfAge supplies the expected column for any age. TMagiTestAccess runs the building,
 * advancing and reading steps one at a time, and BuildSpreads has to come before an advance. The
 * last test compares complete readings with cards looked up directly in the model.
 */
#include "tests/engine/EngineTestSupport.h"

#include <array>

namespace kelvaro {
namespace {

using Spread = std::array<int, 53>; // rows 1..52

// The permutation step, written from its list of source rows.
Spread Step(const Spread& from)
{
    // Row d receives the card that lay in row kSource[d]: row 1 takes the card of row 3, and the
    // card of row 1 goes to row 27. Entry 0 is filler, as rows count from 1.
    static constexpr int kSource[53] = {0,  3,  14, 25, 49, 18, 29, 40, 7,  33, 44, 11, 22, 48,
                                        2,  13, 39, 6,  17, 28, 50, 21, 32, 43, 10, 36, 47, 1,
                                        27, 38, 5,  16, 42, 9,  20, 31, 51, 24, 35, 46, 15, 26,
                                        37, 4,  30, 41, 8,  19, 45, 12, 23, 34, 52};
    // A second array, since writing in place would overwrite rows still to be read. Slot 0 stays 0
    // in every Spread, which comparing whole arrays relies on.
    Spread to{};
    for (int d = 1; d <= 52; ++d)
        to[d] = from[kSource[d]];
    return to;
}

Spread Natural()
{
    Spread s{};
    for (int r = 1; r <= 52; ++r)
        s[r] = r;
    return s;
}

// The spread of age a: the natural order after a + 1 steps.
Spread OfAge(int a)
{
    // Age 0 is one step, the life spread. Age -1 takes no step and leaves the natural order, which
    // the reading test uses.
    Spread s = Natural();
    for (int i = 0; i <= a; ++i)
        s = Step(s);
    return s;
}

Spread Column(const TMagi& m, int c)
{
    Spread s{};
    for (int r = 1; r <= 52; ++r)
        s[r] = m.SpreadCell(r, c);
    return s;
}

// Rows 53 to 65 repeat rows 1 to 13, so a walk of up to 13 cards from row 52 needs no jump back to
// the top.
void ExpectWrapRows(const TMagi& m, int c, const Spread& of)
{
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(m.SpreadCell(52 + i, c), of[i]) << "column " << c << " row " << 52 + i;
}

TEST(Spreads, BaseBuild)
{
    TMagi m;
    TMagiTestAccess::BuildSpreads(m);
    EXPECT_EQ(Column(m, 1), Natural());
    EXPECT_EQ(m.SpreadCell(1, 2), 3);
    EXPECT_EQ(m.SpreadCell(27, 2), 1);
    EXPECT_EQ(m.SpreadCell(52, 2), 52);
    // Written out as numbers, so that a mistake in kSource cannot hide in both the model and the
    // expected values.
    const int lifeWrap[] = {3, 14, 25, 49, 18, 29, 40, 7, 33, 44, 11, 22, 48};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(m.SpreadCell(53 + i, 2), lifeWrap[i]);
    // Two steps from the natural order: row 1 takes row 3 of the life spread, which is card 25.
    const int working[] = {25, 2, 36, 12, 17, 38, 15, 40, 9, 30, 11, 32, 45};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(m.SpreadCell(1 + i, 3), working[i]);
    EXPECT_EQ(m.SpreadCell(52, 3), 52);
    EXPECT_EQ(Column(m, 2), OfAge(0));
    EXPECT_EQ(Column(m, 3), OfAge(1));
    for (int c = 1; c <= 3; ++c)
        ExpectWrapRows(m, c, Column(m, c));
}

TEST(Spreads, StepHasOrder90AndKeepsRows11_21_52)
{
    Spread s = Natural();
    for (int n = 1; n <= 90; ++n) {
        s = Step(s);
        // Equal at n = 90 and at no earlier count, so 90 is the true period and not a multiple of
        // it.
        EXPECT_EQ(s == Natural(), n == 90) << n;
        EXPECT_EQ(s[11], 11);
        EXPECT_EQ(s[21], 21);
        EXPECT_EQ(s[52], 52);
    }
    // Age a is a + 1 steps, so age 89 completes the round and ages 90 apart share a spread.
    EXPECT_EQ(OfAge(89), Natural());
    EXPECT_EQ(OfAge(90), OfAge(0));
    EXPECT_EQ(OfAge(179), Natural());
}

TEST(Spreads, ReducedAdvanceReachesTheSpreadOfEveryCountAndKeepsNaturalAndLifeColumns)
{
    for (int n : {0, 1, 2, 7, 89, 90, 91, 179, 180, 1457, 5000, 32767}) {
        TMagi m;
        TMagiTestAccess::BuildSpreads(m);
        const Spread twoSteps = Column(m, 3);
        TMagiTestAccess::Advance(m, n);
        // An advance of 0 leaves the two steps of the base build. Otherwise whole rounds of 90
        // drop out: 1457 = 16 * 90 + 17 gives the spread of age 17, and 32767 that of age 7.
        const Spread expected = n == 0 ? twoSteps : OfAge(n % 90 == 0 ? 90 : n % 90);
        EXPECT_EQ(Column(m, 3), expected) << n;
        // An advance of 0 leaves column 2 as the life spread, so it matches column 3 from 1
        // upwards.
        if (n >= 1) {
            EXPECT_EQ(Column(m, 2), expected) << n;
        }
        ExpectWrapRows(m, 3, expected);
        ExpectWrapRows(m, 2, OfAge(0)); // untouched wrap rows of the life column
        EXPECT_EQ(Column(m, 1), Natural());
    }
}

// The advance as the steps themselves make it: n single steps into the working
// column, each copied back into the life column, then the working wrap rows.
void AdvanceStepByStep(TMagi& m, int n)
{
    // Copying the result back into column 2 gives the next step its starting spread; without it
    // the steps would not add up.
    for (int i = 0; i < n; ++i) {
        TMagiTestAccess::PermuteColumn(m, 3);
        for (int r = 1; r <= 52; ++r)
            TMagiTestAccess::SetCell(m, r, 2, m.SpreadCell(r, 3));
    }
    for (int i = 1; i <= 13; ++i)
        TMagiTestAccess::SetCell(m, 52 + i, 3, m.SpreadCell(i, 3));
}

TEST(Spreads, AdvanceLeavesTheWholeTableAsTheStepByStepAdvanceForEveryAge0To179)
{
    // Two full rounds of 90, so the reduction is tried on both sides of its turning point.
    for (int n = 0; n <= 179; ++n) {
        TMagi fast, slow;
        TMagiTestAccess::BuildSpreads(fast);
        TMagiTestAccess::BuildSpreads(slow);
        TMagiTestAccess::Advance(fast, n);
        AdvanceStepByStep(slow, n);
        // Counts unequal cells over the whole table, which gives one message per age rather than
        // one per cell.
        int differing = 0;
        for (int r = 1; r <= TMagi::kRows; ++r)
            for (int c = 1; c <= TMagi::kColumns; ++c)
                differing += fast.SpreadCell(r, c) != slow.SpreadCell(r, c);
        EXPECT_EQ(differing, 0) << "age " << n;
        EXPECT_EQ(Column(fast, 3), OfAge(n == 0 ? 1 : n)) << "age " << n;
    }
}

TEST(Spreads, ClearPositionsTwiceLeavesEverythingEmptyAndTheTableAlone)
{
    TMagi m;
    TMagiTestAccess::BuildSpreads(m);
    TMagiTestAccess::ClearPositions(m);
    // The second call shows that clearing positions that are already empty does no harm.
    TMagiTestAccess::ClearPositions(m);
    for (int r = 1; r <= TMagi::kRows; ++r) {
        EXPECT_EQ(m.PositionRole(r), 0);
        EXPECT_TRUE(m.PositionLabel(r).empty());
    }
    EXPECT_EQ(Column(m, 2), OfAge(0));
}

class ReadingModel : public EngineTest {};

// Compares the engine's reading with a direct model of the spreads for many
// ages and significators: the reduced advance must not change any card.
TEST_F(ReadingModel, DirectLineLongRangeEnvironmentAndDisplacementFollowTheSpreadOfTheAge)
{
    TMagi m;
    Born(m, "3/17/1972", "2/21/2000");
    // Single ages up to 20, then steps of 37 up to 390, well beyond one round of 90.
    for (int a = -1; a <= 400; a += (a < 20 ? 1 : 37)) {
        for (int card : {1, 11, 21, 32, 39, 40, 47, 52}) {
            m.SetCurCard(static_cast<std::int16_t>(card));
            TMagiTestAccess::ReadSpread(m, static_cast<std::int16_t>(a));
            const Spread spread = OfAge(a);
            // s is the row of the card in this spread. Each card lies in exactly one row, so the
            // search ends.
            int s = 1;
            while (spread[s] != card)
                ++s;
            // Wraps in both directions: row 0 becomes 52 and row 53 becomes 1.
            auto at = [&](int row) { return spread[(row - 1 + 52) % 52 + 1]; };
            EXPECT_EQ(m.Moon(), at(s - 1)) << a << "/" << card;
            const std::int16_t direct[] = {m.Mer(), m.Ven(), m.Mar(), m.Jup(), m.Sat(), m.Ura(),
                                           m.Nep(), m.Plu(), m.Res(), m.CL(),  m.Q(),   m.K()};
            for (int i = 0; i < 12; ++i)
                EXPECT_EQ(direct[i], at(s + 1 + i)) << a << "/" << card << " direct " << i;
            // Age 20 gives k = 2 and mm = 6: the card is looked up in the spread of age 2, and LR
            // is the seventh card after it.
            const int k = a / 7, mm = a - 7 * k;
            const Spread lrSpread = OfAge(k);
            int r = 1;
            while (lrSpread[r] != card)
                ++r;
            EXPECT_EQ(m.LR(), a == -1 ? card : lrSpread[(r + mm) % 52 + 1]) << a << "/" << card;
            const Spread life = OfAge(0);
            int e = 1;
            while (life[e] != card)
                ++e;
            // The two mirror each other: Env is the card now lying in the significator's life row,
            // Dis the card whose life row the significator now holds. For cards 11, 21 and 52,
            // which do not move, both are the card itself.
            EXPECT_EQ(m.Env(), spread[e]);
            EXPECT_EQ(m.Dis(), life[s]);
            EXPECT_EQ(m.PositionLabel(s).rfind("Significator", 0), 0u);
            // After a reading: natural and life columns as after the base build.
            EXPECT_EQ(Column(m, 1), Natural());
            // Advancing overwrites the life column, so a reading has to put it back; m serves the
            // whole loop, and the next reading starts from it.
            EXPECT_EQ(Column(m, 2), OfAge(0));
            // Ages -1 and 0 are the natural and life columns as built, so the working column keeps
            // its two steps.
            EXPECT_EQ(Column(m, 3), a >= 1 ? spread : OfAge(1));
        }
    }
}

} // namespace
} // namespace kelvaro
