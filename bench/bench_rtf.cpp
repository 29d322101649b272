// Loading and laying out information pages at the page box's width: a real
// page and the costly kinds of page the reader bounds. A refused page costs
// only the reading up to the limit it passes.
#include "platform/core/Errors.h"
#include "platform/rtf/RtfDocument.h"
#include "platform/rtf/RtfLimits.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

QByteArray Page(const QByteArray& piece, int times)
{
    return "{\\rtf1 " + piece.repeated(times) + "}";
}

void LoadAndLayOut(benchmark::State& state, const QByteArray& rtf)
{
    for (auto _ : state) {
        QTextDocument document;
        try {
            kelvaro::LoadRtfDocument(rtf, document);
        } catch (const kelvaro::EDataError&) {
            state.SetLabel("refused");
            continue;
        }
        document.setTextWidth(kelvaro::rtf_limits::kBoxWidth);
        benchmark::DoNotOptimize(document.size());
    }
}

QByteArray ShippedPage()
{
    QFile file(QStringLiteral(KELVARO_SOURCE_DATA "/Texts/Specials.rtf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("{\\rtf1 }");
}

} // namespace

BENCHMARK_CAPTURE(LoadAndLayOut, ShippedSpecials, ShippedPage())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAndLayOut, SpaceBefore22Inches, Page("\\sb31680 x\\par ", 4000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAndLayOut, SpaceBeforeAnInch, Page("\\sb1440 x\\par ", 75000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAndLayOut, PlainParagraphs2M, Page("x\\par ", 2000000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAndLayOut, Paragraph23MB, Page("x ", 11500000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAndLayOut, Word5MB, Page("x", 5000000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAndLayOut, CellsWithoutRow1M, Page("\\cell", 1000000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAndLayOut, TallestAllowedPage, Page("\\sb1440 x\\par ", 2500))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAndLayOut, LongestAllowedText,
                  Page("\\fs8 " + (QByteArray(1999, 'x') + " ").repeated(40) + "\\par ", 6))
    ->Unit(benchmark::kMillisecond);

// Forced line breaks of a fixed height: 4,000 of 22 inches each once froze
// the window; 130 of them are about as tall as a page may be.
BENCHMARK_CAPTURE(LoadAndLayOut, ForcedBreaksTooTall,
                  Page("\\line ", 4000).replace("{\\rtf1 ", "{\\rtf1 \\sl-31680\\fs2 "))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAndLayOut, ForcedBreaksTallestAccepted,
                  Page("\\line ", 130).replace("{\\rtf1 ", "{\\rtf1 \\sl-31680\\fs2 "))
    ->Unit(benchmark::kMillisecond);
// Combining accents on one letter, once 8 s to lay out.
BENCHMARK_CAPTURE(LoadAndLayOut, CombiningAccents90000,
                  Page("\\u769 ", 90000).replace("{\\rtf1 ", "{\\rtf1\\uc0 a"))
    ->Unit(benchmark::kMillisecond);
// Wide tables narrowed to the box, every cell's text wrapping.
BENCHMARK_CAPTURE(LoadAndLayOut, WideTables,
                  Page("\\trowd" +
                           QByteArray("\\cellx600\\cellx1200\\cellx1800\\cellx2400\\cellx3000"
                                      "\\cellx3600\\cellx4200\\cellx4800\\cellx9600") +
                           QByteArray("\\intbl words that wrap in a narrow cell\\cell").repeated(9) + "\\row",
                       100))
    ->Unit(benchmark::kMillisecond);
// The most footnotes a page may have, each read again after the text.
BENCHMARK_CAPTURE(LoadAndLayOut, Footnotes,
                  Page("x{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} a note of a few words\\par} ",
                       kelvaro::rtf_limits::kMaxNotes))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
