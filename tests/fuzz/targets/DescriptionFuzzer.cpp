// libFuzzer entry: a card description file of any bytes, loaded as the card
// interpretation window loads it for its text box, and shown there. The text
// loaded is the file's every character: the bytes as UTF-8 when they are
// UTF-8 (a byte-order mark in front is no character), else as Windows-1252,
// with each line ending (CR LF, LF, CR) one "\n". A text the box would be
// slow to lay out is refused instead, with a message that names the file; a
// text with more lines or a longer line than the box takes is always
// refused, and any long text let through is laid out in the box, so that
// one slow to show trips the fuzzer's time limit.
#include "platform/core/Errors.h"
#include "platform/qt/TextFile.h"
#include "platform/qt/TextLayoutLimits.h"
#include "tests/fuzz/targets/FontconfigKept.h"
#include "tests/fuzz/targets/FuzzFolder.h"

#include <QApplication>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTextBlock>

#include <algorithm>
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

// Whether the text holds more lines, or a longer line, than the box takes.
bool BeyondTheLineBounds(const QString& text)
{
    using namespace kelvaro::text_layout_limits;
    qsizetype lines = 0, longest = 0, line = 0;
    for (const QChar c : text) {
        if (c == u'\n') {
            ++lines;
            line = 0;
        } else {
            longest = std::max(longest, ++line);
        }
    }
    lines += line > 0 ? 1 : 0;
    return lines > kMaxDescriptionLines || longest > kMaxDescriptionLineChars;
}

// Puts the text into a box of the description box's size and lays out the
// lines it shows first, as showing the box would; nothing is painted, which
// would cost more than the rest of a run.
void Show(const QString& text)
{
    static QPlainTextEdit* box = nullptr;
    if (!box) {
        box = new QPlainTextEdit;
        box->resize(355, 184);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->show();
    }
    box->setPlainText(text);
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(box->document()->documentLayout());
    qreal height = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid() && height < box->height();
         block = block.next()) {
        layout->ensureBlockLayout(block);
        height += layout->blockBoundingRect(block).height();
    }
}

[[noreturn]] void Fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "description fuzzer: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    kelvaro::fuzz::MakeFolder("kelvaro-description");
    // Never destroyed: once the box has been shown, destroying the
    // application at exit reaches Qt's thread storage after Qt's own statics
    // are gone, and crashes.
    static QApplication* application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = kelvaro::fuzz::Folder() / "6D.txt";
    kelvaro::fuzz::WriteFile(file, data, size);
    const QString name = QString::fromStdString(file.string());
    const QString expected = Expected(data, size);

    QString text;
    try {
        text = kelvaro::LoadTextFile(name);
    } catch (const kelvaro::EFOpenError& refused) {
        const QString message = QString::fromStdString(refused.what());
        if (!message.startsWith(QStringLiteral("Cannot open file ") + name + QStringLiteral(". ")))
            Fail("a refusal that does not name the file", message);
        return 0;
    }
    if (text != expected) {
        std::fprintf(stderr, "description fuzzer: loaded %lld characters, the file holds %lld:\n%s\n%s\n",
                     static_cast<long long>(text.size()), static_cast<long long>(expected.size()),
                     text.toUtf8().toHex(' ').constData(), expected.toUtf8().toHex(' ').constData());
        std::abort();
    }
    if (BeyondTheLineBounds(text))
        Fail("a text beyond the bounds of lines was let through", text.left(200));
    // Only a long text can be slow to lay out; a short one would only slow
    // the fuzzer down.
    if (text.size() >= kelvaro::text_layout_limits::kMaxWordChars)
        Show(text);
    return 0;
}
