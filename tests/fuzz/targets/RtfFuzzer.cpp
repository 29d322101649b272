// libFuzzer entry: runs the tokenizer alone, then the reader, then lays the
// document out and paints its first screen as the information window would.
// A page accepted that lays out taller than the bound it was accepted on is
// a finding like a crash.
#include "platform/core/Errors.h"
#include "platform/rtf/RtfDocument.h"
#include "platform/rtf/RtfLimits.h"
#include "platform/rtf/RtfPageHeight.h"
#include "platform/rtf/RtfTokenizer.h"
#include "tests/fuzz/targets/FontconfigKept.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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
    try {
        kelvaro::LoadRtfDocument(QByteArray::fromRawData(input.data(), static_cast<qsizetype>(size)),
                                 document);
    } catch (const kelvaro::EDataError&) {
        return 0; // refused: too costly to lay out
    }
    // An accepted page is never taller than the bound it was accepted on.
    const double bound = kelvaro::rtf::PageHeightBound(document, kelvaro::rtf_limits::kMinTextWidth);
    document.setTextWidth(kelvaro::rtf_limits::kBoxWidth);
    if (document.size().height() > bound)
        std::abort();
    QImage screen(kelvaro::rtf_limits::kBoxWidth, 280, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&screen);
    document.drawContents(&painter, QRectF(screen.rect()));
    return 0;
}
