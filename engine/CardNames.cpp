/*
 * Turns card numbers into words by splitting them into rank and suit.
 */
#include "engine/CardNames.h"

#include "engine/Magi.h"

namespace kelvaro {

namespace {

const char* const kRanks[13] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
const char* const kSuits[4] = {"Hearts", "Clubs", "Diamonds", "Spades"};

} // namespace

std::string CardName(std::int16_t card)
{
    if (card == kJoker)
        return "Joker";
    if (card < 1 || card > 52)
        return {};
    // Each suit is a run of 13: card 32 gives 31 % 13 = 5, Six, and 31 / 13 = 2, Diamonds.
    return std::string(kRanks[(card - 1) % 13]) + " of " + kSuits[(card - 1) / 13];
}

std::string CardNameWithCode(std::int16_t card)
{
    const std::string name = CardName(card);
    // The name decides, since CardCode also returns text for 54..56, which are no cards.
    return name.empty() ? name : name + " (" + CardCode(card) + ")";
}

} // namespace kelvaro
