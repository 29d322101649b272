// Start-up time to the filled, shown main window and its peak resident
// memory, beside the bare Qt Widgets window of bench_bare_window, measured in
// one run.
//
// Without arguments the program is the driver: it starts, in turn, itself as
// a child that runs Kelvaro's own start and bench_bare_window from its own
// folder, a number of rounds each, and prints the medians and their ratios.
// A child builds its window, shows it, waits until the window system has
// exposed it, and reports the monotonic clock and VmHWM.
//
// "--trace" runs Kelvaro's start once, step by step, and prints the time
// each step took.
#include "bench/StartupProbe.h"
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "main/Javatest.h"
#include "main/Program.h"
#include "main/Unit2.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace startup_probe;

// Kelvaro's start as main runs it, up to the exposed main window.
int Child(int argc, char** argv)
{
    QApplication app(argc, argv);
    kelvaro::InitApplication(app);
    kelvaro::TProgramWindows windows;
    if (!windows.Create())
        return 1;
    windows.MainWindow()->show();
    WaitExposed(windows.MainWindow());
    std::printf("%lld %ld\n", MonotonicNs(), StatusKb("VmHWM:"));
    std::fflush(stdout);
    std::_Exit(0); // the measurement ends here; skip the teardown
}

// The same start in single steps, each timed; the process start counts from
// the moment main was entered.
int Trace(int argc, char** argv, long long entered)
{
    QElapsedTimer step;
    step.start();
    const auto mark = [&](const char* name) {
        std::printf("%-34s %8.2f ms  VmRSS %6.1f MiB\n", name, step.nsecsElapsed() / 1e6,
                    StatusKb("VmRSS:") / 1024.0);
        step.restart();
    };
    QApplication app(argc, argv);
    mark("QApplication (platform plugin)");
    kelvaro::InitApplication(app);
    mark("InitApplication (title, fonts)");
    auto form1 = std::make_unique<kelvaro::TForm1>();
    kelvaro::Form1 = form1.get();
    mark("TForm1 (layout, pictures, engine)");
    auto form2 = std::make_unique<kelvaro::TForm2>();
    kelvaro::Form2 = form2.get();
    mark("TForm2");
    auto form3 = std::make_unique<kelvaro::TForm3>();
    kelvaro::Form3 = form3.get();
    mark("TForm3");
    auto form4 = std::make_unique<kelvaro::TForm4>();
    kelvaro::Form4 = form4.get();
    mark("TForm4");
    form1->show();
    mark("show (FormShow, settings, cards)");
    WaitExposed(form1.get());
    mark("exposed and painted");
    std::printf("%-34s %8.2f ms  VmHWM %6.1f MiB\n", "total from main", (MonotonicNs() - entered) / 1e6,
                StatusKb("VmHWM:") / 1024.0);
    std::fflush(stdout);
    std::_Exit(0);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

int Driver(const QString& self, const QString& bare, int rounds)
{
    const QString programs[2] = {self, bare};
    const QStringList arguments[2] = {{QStringLiteral("--child")}, {}};
    std::vector<double> ms[2], memory[2];
    for (int round = 0; round < rounds + 1; ++round) {
        for (int k = 0; k < 2; ++k) {
            QProcess child;
            child.setWorkingDirectory(QStringLiteral(KELVARO_DATA_DIR));
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const long long start = MonotonicNs();
            child.start(programs[k], arguments[k]);
            if (!child.waitForFinished(30000) || child.exitCode() != 0) {
                std::fprintf(stderr, "%s failed\n", qPrintable(programs[k]));
                return 1;
            }
            const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
            if (out.size() != 2)
                return 1;
            if (round == 0)
                continue; // the first round warms the file cache
            ms[k].push_back((out[0].toLongLong() - start) / 1e6);
            memory[k].push_back(out[1].toDouble() / 1024.0);
        }
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    std::printf("platform %s, %d rounds alternating, medians\n",
                platform.isEmpty() ? "default" : platform.constData(), rounds);
    std::printf("%-30s %12s %12s\n", "window", "start-up ms", "VmHWM MiB");
    const char* names[2] = {"kelvaro main window (filled)", "bench_bare_window"};
    for (int k = 0; k < 2; ++k)
        std::printf("%-30s %12.1f %12.1f\n", names[k], Median(ms[k]), Median(memory[k]));
    std::printf("%-30s %12.2f %12.2f\n", "ratio", Median(ms[0]) / Median(ms[1]),
                Median(memory[0]) / Median(memory[1]));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const long long entered = MonotonicNs();
    if (argc == 2 && QByteArray(argv[1]) == "--child")
        return Child(1, argv);
    if (argc == 2 && QByteArray(argv[1]) == "--trace") {
        if (!QDir::setCurrent(QStringLiteral(KELVARO_DATA_DIR)))
            return 1;
        return Trace(1, argv, entered);
    }
    int rounds = 15;
    if (argc == 3 && QByteArray(argv[1]) == "--rounds")
        rounds = std::max(1, atoi(argv[2]));
    QCoreApplication app(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath();
    return Driver(QCoreApplication::applicationFilePath(), folder + QStringLiteral("/bench_bare_window"),
                  rounds);
}
