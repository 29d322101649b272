// Splits rich-text (RTF) bytes into tokens: group braces, control words with
// their optional numeric parameter, control symbols, \'hh bytes, \bin data and
// runs of plain text. Plain C++ with no toolkit dependency; every input, however
// damaged, yields a finite token stream that ends with End.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvaro {

enum class RtfTokenKind {
    GroupOpen,     // {
    GroupClose,    // }
    ControlWord,   // \word or \wordN: text = the letters, hasParam/param
                   // (clamped to rtf_limits::kMaxParam)
    ControlSymbol, // \x for a non-letter x: text = that one character
    HexByte,       // \'hh: param = the byte value 0..255
    Binary,        // \binN: data = the next N bytes (as many as the input holds)
    Text,          // a run of plain bytes (line breaks of the file are dropped)
    End,           // no more input
};

struct RtfToken {
    RtfTokenKind kind = RtfTokenKind::End;
    std::string_view text; // word name, symbol, text run or binary data
    bool hasParam = false;
    int32_t param = 0;
};

class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view input) : input_(input) {}

    RtfToken Next();
    std::size_t Position() const { return pos_; }
    bool AtEnd() const { return pos_ >= input_.size(); }

private:
    RtfToken ReadControl();

    std::string_view input_;
    std::size_t pos_ = 0;
};

} // namespace kelvaro
