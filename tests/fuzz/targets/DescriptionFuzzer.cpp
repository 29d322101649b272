// libFuzzer entry: a card description file of any bytes, loaded as the card
// interpretation window loads it for its text box. The text loaded is
// the file's every character: the bytes as UTF-8 when they are UTF-8 (a
// byte-order mark in front is no character), else as Windows-1252, with each
// line ending (CR LF, LF, CR) one "\n".
#include "platform/qt/TextFile.h"
#include "tests/fuzz/targets/FuzzFolder.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Whether the bytes are UTF-8: shortest forms only, no surrogates, nothing
// past U+10FFFF, no sequence cut short.
bool IsUtf8(const std::uint8_t* p, std::size_t n)
{
    for (std::size_t i = 0; i < n;) {
        // The sequences a lead byte begins: its length, the lead's own bits
        // and the lowest character it may encode.
        struct Lead {
            std::uint8_t mask, value;
            std::size_t length;
            std::uint32_t lowest;
        };
        static constexpr Lead kLeads[] = {
            {0x80, 0x00, 1, 0}, {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
        const Lead* lead = nullptr;
        for (const Lead& l : kLeads)
            if ((p[i] & l.mask) == l.value)
                lead = &l;
        if (!lead)
            return false;
        const std::size_t length = lead->length;
        const std::uint32_t lowest = lead->lowest;
        std::uint32_t c = p[i] & static_cast<std::uint8_t>(~lead->mask);
        if (i + length > n)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            c = c << 6 | (p[i + k] & 0x3F);
        }
        if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

QString Expected(const std::uint8_t* data, std::size_t size)
{
    QString text;
    if (IsUtf8(data, size)) {
        const bool mark = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF;
        const std::size_t skip = mark ? 3 : 0;
        // Only the first mark is one: a second is the character U+FEFF.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        text = utf8.decode(QByteArrayView(data + skip, static_cast<qsizetype>(size - skip)));
    } else {
        QStringDecoder ansi("windows-1252");
        text = ansi.decode(QByteArrayView(data, static_cast<qsizetype>(size)));
    }
    QString lines;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            lines += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            lines += text[i];
        }
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kelvaro::fuzz::MakeFolder("kelvaro-description");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = kelvaro::fuzz::Folder() / "6D.txt";
    kelvaro::fuzz::WriteFile(file, data, size);

    const QString text = kelvaro::LoadTextFile(QString::fromStdString(file.string()));
    const QString expected = Expected(data, size);
    if (text != expected) {
        std::fprintf(stderr, "description fuzzer: loaded %lld characters, the file holds %lld:\n%s\n%s\n",
                     static_cast<long long>(text.size()), static_cast<long long>(expected.size()),
                     text.toUtf8().toHex(' ').constData(), expected.toUtf8().toHex(' ').constData());
        std::abort();
    }
    return 0;
}
