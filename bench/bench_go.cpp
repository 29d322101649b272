// A press of "GO!" end to end: the birthday assignment with its full reading,
// the reading panel, the three card pictures and the daily card, on the
// offscreen platform inside the build's data directory, in a main window made
// by the program's own start (RunProgram).
#include "main/Javatest.h"
#include "main/Program.h"
#include "platform/qt/ErrorBox.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

kelvaro::TForm1* window = nullptr;

void GoPress(benchmark::State& state)
{
    window->SpinEdit1->setValue(3);
    window->SpinEdit2->setValue(17);
    window->SpinEdit3->setValue(1972);
    for (auto _ : state) {
        window->Button1->click();
        benchmark::DoNotOptimize(window->Label6->text().size());
    }
}
BENCHMARK(GoPress)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The benchmark's own options leave the command line before the
    // program's start reads the rest.
    benchmark::Initialize(&argc, argv);
    kelvaro::SetErrorBoxHook([](const QString&, const QString& text) {
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
        std::exit(1);
    });
    if (!QDir::setCurrent(QStringLiteral(KELVARO_DATA_DIR))) {
        std::fprintf(stderr, "no data directory %s\n", KELVARO_DATA_DIR);
        return 1;
    }
    kelvaro::TStartHooks hooks;
    hooks.shown = [](kelvaro::TForm1& main) {
        window = &main;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    };
    return kelvaro::RunProgram(argc, argv, hooks);
}
