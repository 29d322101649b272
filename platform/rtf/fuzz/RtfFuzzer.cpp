// libFuzzer entry: runs the tokenizer alone, then the reader, then lays the
// document out as the information window would.
#include "RtfDocument.h"
#include "RtfTokenizer.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // Every token but End consumes input, so the stream is finite.
    kelvaro::RtfTokenizer tokenizer(input);
    for (;;) {
        const std::size_t before = tokenizer.Position();
        const kelvaro::RtfToken token = tokenizer.Next();
        if (token.kind == kelvaro::RtfTokenKind::End)
            break;
        if (tokenizer.Position() <= before || tokenizer.Position() > size)
            std::abort();
    }

    QTextDocument document;
    kelvaro::LoadRtfDocument(QByteArray::fromRawData(input.data(), static_cast<qsizetype>(size)), document);
    document.setTextWidth(390);
    (void)document.size();
    return 0;
}
