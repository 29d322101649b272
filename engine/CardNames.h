// The cards in words: "Six of Diamonds", "Queen of Spades", "Joker". The one
// table of names read by the reading tool and by the windows' accessible names.
#pragma once

#include <cstdint>
#include <string>

namespace kelvaro {

// The name of card number 1..53; empty for any other number.
std::string CardName(std::int16_t card);

// The name followed by the card code in brackets: "Six of Diamonds (6D)";
// empty for a number that is no card.
std::string CardNameWithCode(std::int16_t card);

} // namespace kelvaro
