// What Qt's text layout lays out quickly: the bounds the page reader and the
// description box keep text within. Laying out a paragraph costs time that
// grows faster than its length where the text gives a line no place to break
// or stacks marks on one letter, so text beyond these bounds is broken up,
// cut or refused by its reader. Texts people write stay far below each.
#pragma once

namespace kelvaro::text_layout_limits {

// Characters between two places a line may break: breaking a word that does
// not fit a line costs time that grows with its length squared (a word of
// 10,000 takes 70 ms, of 100,000 near 2 s, of a million over a minute).
constexpr int kMaxWordChars = 2'000;
// Combining marks on one letter: a letter and its marks are one cluster that
// no line can break, and shaping and laying out a cluster grows with its
// length squared (90,000 accents on a letter took 8 s; fifty letters of 2,000
// marks each 2.6 s). Unicode's stream-safe text never has more than 30 in a
// row.
constexpr int kMaxCombiningMarks = 30;

// --- The description box -----------------------------------------------------

// Lines of a description: each is a block of its own, and loading a million
// empty lines into a text box takes near 3 s. The box lays out only the
// lines it shows.
constexpr int kMaxDescriptionLines = 20'000;
// Characters of one line: a line is laid out as a whole before any of it
// shows. A word of many scripts or directions costs the most (each change is
// a run of its own, and breaking the word grows with their number squared): a
// line of 100,000 such characters took 2.7 s, one of 10,000 a quarter of a
// second. The descriptions that come with the program have lines of at most
// about 400.
constexpr int kMaxDescriptionLineChars = 10'000;

} // namespace kelvaro::text_layout_limits
