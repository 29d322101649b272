// The tokenizer on its own: each case lists the tokens of a short input.
#include "platform/rtf/RtfTokenizer.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvaro {
namespace {

// Turns an input into one line of text that a table row can state: every token in a short
// notation, joined by single spaces. The text "\b0 x" gives "\b0 t(x)", and an input without
// tokens gives an empty string. Token text is not escaped, so a space inside the parentheses
// belongs to the token, as in "t( two)".
std::string Describe(std::string_view input)
{
    RtfTokenizer tokenizer(input);
    std::string out;
    // End is tested before the body runs, so it adds nothing to the result and its case below is
    // never reached. Only End stops the loop: a tokenizer that failed to return it would hang the
    // test.
    for (RtfToken t = tokenizer.Next(); t.kind != RtfTokenKind::End; t = tokenizer.Next()) {
        if (!out.empty())
            out += ' ';
        switch (t.kind) {
        case RtfTokenKind::GroupOpen:
            out += "{";
            break;
        case RtfTokenKind::GroupClose:
            out += "}";
            break;
        case RtfTokenKind::ControlWord:
            out += "\\" + std::string(t.text);
            // A parameter of 0 is still written, which keeps "\b0" apart from a bare "\b"; testing
            // the value instead would make them look the same.
            if (t.hasParam)
                out += std::to_string(t.param);
            break;
        case RtfTokenKind::ControlSymbol:
            out += "sym(" + std::string(t.text) + ")";
            break;
        // The byte is shown in decimal: the digits e9 are 14 * 16 + 9, so "hex(233)".
        case RtfTokenKind::HexByte:
            out += "hex(" + std::to_string(t.param) + ")";
            break;
        case RtfTokenKind::Binary:
            out += "bin(" + std::string(t.text) + ")";
            break;
        case RtfTokenKind::Text:
            out += "t(" + std::string(t.text) + ")";
            break;
        case RtfTokenKind::End:
            break;
        }
    }
    return out;
}

// The input and the expected tokens are std::string because one row holds a NUL byte, where a
// plain C string would end. That row gives its lengths by hand: 3 for the input and 6 for "t(",
// the three bytes and ")".
struct TokenCase {
    const char* name;
    std::string input;
    std::string tokens;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name for a failed case.
void PrintTo(const TokenCase& row, std::ostream* out)
{
    *out << row.name;
}

class Tokenizer : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokenizer, Tokens)
{
    EXPECT_EQ(Describe(GetParam().input), GetParam().tokens);
}

// clang-format off
const TokenCase kTokenCases[] = {
    {"Groups", "{\\rtf1 a}", "{ \\rtf1 t(a) }"},
    {"WordWithoutParam", "\\b\\i x", "\\b \\i t(x)"},
    {"ZeroParam", "\\b0 x", "\\b0 t(x)"},
    {"NegativeParam", "\\li-720x", "\\li-720 t(x)"},
    {"OneSpaceBelongsToWord", "\\fs24  two", "\\fs24 t( two)"},
    {"MinusWithoutDigit", "\\word-x", "\\word t(-x)"},
    {"HugeParamClamped", "\\fs99999999999999999999 x", "\\fs2000000000 t(x)"},
    {"HugeNegativeParamClamped", "\\fs-99999999999999999999 x", "\\fs-2000000000 t(x)"},
    {"ControlSymbols", "\\~\\-\\_\\\\\\{\\}", "sym(~) sym(-) sym(_) sym(\\) sym({) sym(})"},
    {"Star", "{\\*\\x y}", "{ sym(*) \\x t(y) }"},
    {"HexByte", "\\'e9x", "hex(233) t(x)"},
    {"HexUpperCase", "\\'C0", "hex(192)"},
    {"HexOneDigitAtEnd", "\\'e", "hex(14)"},
    {"HexNoDigits", "\\'zz", "sym(') t(zz)"},
    {"Binary", "\\bin3 abcdef", "bin(abc) t(def)"},
    {"BinaryLongerThanInput", "\\bin999999 ab", "bin(ab)"},
    {"BinaryHugeLength", "\\bin99999999999999 ab", "bin(ab)"},
    {"BinaryNegativeLength", "\\bin-5 ab", "bin() t(ab)"},
    {"BinaryHoldsBraces", "\\bin2 {}x", "bin({}) t(x)"},
    {"LineBreaksDropped", "a\r\nb\nc", "t(a) t(b) t(c)"},
    {"EscapedLineBreak", "a\\\nb", "t(a) sym(\n) t(b)"},
    {"LoneBackslashAtEnd", "a\\", "t(a)"},
    {"UnicodeWithFallback", "\\u-3913?", "\\u-3913 t(?)"},
    {"NulBytesAreText", std::string("a\0b", 3), std::string("t(a\0b)", 6)},
    {"Empty", "", ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rtf, Tokenizer, ::testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A word of 100,000 letters must come back whole, while a number of as many digits stops at
// 2000000000, which still fits a 32-bit int.
TEST(TokenizerLimits, LongWordAndManyDigits)
{
    const std::string word(100000, 'a');
    const std::string digits(100000, '9');
    EXPECT_EQ(Describe("\\" + word + digits), "\\" + word + "2000000000");
}

} // namespace
} // namespace kelvaro
