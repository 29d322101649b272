/*
 * Cuts the page into tokens, one for each call of Next, and moves pos_ past what it returns. The
 * first byte decides the kind: a brace, a run of text, or a backslash, which ReadControl takes
 * further. Nesting is not checked here; the caller has to match the group tokens.
 */
#include "platform/rtf/RtfTokenizer.h"

#include "platform/rtf/RtfHex.h"
#include "platform/rtf/RtfLimits.h"

namespace kelvaro {

namespace {

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

RtfToken RtfTokenizer::Next()
{
    // Line breaks in the file carry no meaning.
    while (pos_ < input_.size() && (input_[pos_] == '\r' || input_[pos_] == '\n'))
        ++pos_;
    RtfToken token;
    // At the end of the input a default token is returned, and further calls return the same.
    if (pos_ >= input_.size())
        return token;

    const char c = input_[pos_];
    if (c == '{') {
        ++pos_;
        token.kind = RtfTokenKind::GroupOpen;
        return token;
    }
    if (c == '}') {
        ++pos_;
        token.kind = RtfTokenKind::GroupClose;
        return token;
    }
    if (c == '\\')
        return ReadControl();

    // The byte here is none of those that end a run, so a text token has at least one byte and the
    // position moves on.
    const std::size_t start = pos_;
    while (pos_ < input_.size()) {
        const char d = input_[pos_];
        // A line break also ends the run, so text written over several lines arrives as several
        // tokens.
        if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n')
            break;
        ++pos_;
    }
    token.kind = RtfTokenKind::Text;
    token.text = input_.substr(start, pos_ - start);
    return token;
}

RtfToken RtfTokenizer::ReadControl()
{
    RtfToken token;
    ++pos_;                    // the backslash
    if (pos_ >= input_.size()) // a lone backslash at the very end
        return token;

    const char c = input_[pos_];
    // A control symbol is a single byte, so an escaped brace comes out as a symbol and opens or
    // closes no group.
    if (!IsLetter(c)) {
        ++pos_;
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            // Takes up to two digits: \'e9 gives 14 * 16 + 9 = 233, and \'4g gives 4 and leaves
            // the g as text.
            while (digits < 2 && pos_ < input_.size()) {
                const int h = rtf::HexDigitValue(input_[pos_]);
                if (h < 0)
                    break;
                value = value * 16 + h;
                ++digits;
                ++pos_;
            }
            if (digits > 0) {
                token.kind = RtfTokenKind::HexByte;
                token.param = value;
                return token;
            }
        }
        // An apostrophe without a hex digit also ends here; nothing was read after it, so pos_ - 1
        // still points at it.
        token.kind = RtfTokenKind::ControlSymbol;
        token.text = input_.substr(pos_ - 1, 1);
        return token;
    }

    const std::size_t start = pos_;
    while (pos_ < input_.size() && IsLetter(input_[pos_]))
        ++pos_;
    token.kind = RtfTokenKind::ControlWord;
    token.text = input_.substr(start, pos_ - start);

    bool negative = false;
    // A minus sign belongs to the word only if a digit follows; otherwise it stays in the input as
    // text.
    if (pos_ + 1 < input_.size() && input_[pos_] == '-' && IsDigit(input_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ < input_.size() && IsDigit(input_[pos_])) {
        int64_t value = 0;
        while (pos_ < input_.size() && IsDigit(input_[pos_])) {
            // Beyond the limit the digits are still read past but no longer added, so a long
            // number cannot overflow and its rest does not show up as text.
            if (value < rtf_limits::kMaxParam)
                value = value * 10 + (input_[pos_] - '0');
            ++pos_;
        }
        if (value > rtf_limits::kMaxParam)
            value = rtf_limits::kMaxParam;
        token.hasParam = true;
        token.param = static_cast<int32_t>(negative ? -value : value);
    }
    // One space ends the control word and belongs to it.
    if (pos_ < input_.size() && input_[pos_] == ' ')
        ++pos_;

    // The bytes after \bin may hold braces and backslashes, so they are taken by count. After
    // "\bin3 " the bytes a}b are data, and the brace closes nothing. A missing, zero or negative
    // count gives an empty token.
    if (token.text == "bin") {
        std::size_t length = 0;
        if (token.hasParam && token.param > 0)
            length = static_cast<std::size_t>(token.param);
        const std::size_t available = input_.size() - pos_;
        // A count beyond the end of the page takes what is left.
        if (length > available)
            length = available;
        token.kind = RtfTokenKind::Binary;
        token.text = input_.substr(pos_, length);
        pos_ += length;
    }
    return token;
}

} // namespace kelvaro
