/*
 * Checks the full card names, with and without the code in brackets, for sample cards of each suit
 * and the Joker, for numbers outside 1 to 53, and for uniqueness.
 */
#include "engine/CardNames.h"

#include <gtest/gtest.h>

#include <set>

namespace kelvaro {
namespace {

TEST(CardNames, EveryCardByNumber)
{
    // clang-format off
    const std::pair<std::int16_t, const char*> cases[] = {
        {1, "Ace of Hearts (AH)"},      {10, "Ten of Hearts (10H)"},     {11, "Jack of Hearts (JH)"},
        {13, "King of Hearts (KH)"},    {14, "Ace of Clubs (AC)"},       {32, "Six of Diamonds (6D)"},
        {38, "Queen of Diamonds (QD)"}, {45, "Six of Spades (6S)"},      {52, "King of Spades (KS)"},
        {53, "Joker (JOK)"},
    };
    // clang-format on
    for (const auto& [card, text] : cases)
        EXPECT_EQ(CardNameWithCode(card), text) << card;
    EXPECT_EQ(CardName(32), "Six of Diamonds");
    // Unlike CardCode, which has texts for 54 to 56, the names stop at the Joker, 53.
    for (std::int16_t card : {0, -1, 54, 32767})
        EXPECT_EQ(CardNameWithCode(card), "") << card;
}

TEST(CardNames, FiftyThreeDifferentNames)
{
    std::set<std::string> names;
    for (std::int16_t card = 1; card <= 53; ++card)
        names.insert(CardName(card));
    // The set drops duplicates, so two cards sharing a name would leave fewer than 53.
    EXPECT_EQ(names.size(), 53u);
}

} // namespace
} // namespace kelvaro
