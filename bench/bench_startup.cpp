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
// "--trace" runs Kelvaro's start once and prints the time each step took.
// Both run the program's own start (RunProgram), command line and data
// directory included, and stop once the main window is on the screen.
#include "bench/StartupProbe.h"
#include "main/Javatest.h"
#include "main/Program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace startup_probe;

// Kelvaro's start as main runs it (RunProgram), up to the exposed main
// window; the event loop is not run.
int Child(int argc, char** argv)
{
    kelvaro::TStartHooks hooks;
    hooks.shown = [](kelvaro::TForm1& main) -> int {
        WaitExposed(&main);
        std::printf("%lld %ld\n", MonotonicNs(), StatusKb("VmHWM:"));
        std::fflush(stdout);
        // The measurement ends here. The windows close and the single
        // instance lets go of its lock, as when a user closes the program,
        // so that the next round starts as a user's next start does.
        return 0;
    };
    return kelvaro::RunProgram(argc, argv, hooks);
}

// The same start with each step timed; the process start counts from the
// moment main was entered.
int Trace(int argc, char** argv, long long entered)
{
    QElapsedTimer step;
    step.start();
    kelvaro::TStartHooks hooks;
    hooks.passed = [&](const char* name) {
        std::printf("%-34s %8.2f ms  VmRSS %6.1f MiB\n", name, step.nsecsElapsed() / 1e6,
                    StatusKb("VmRSS:") / 1024.0);
        step.restart();
    };
    hooks.shown = [&](kelvaro::TForm1& main) -> int {
        WaitExposed(&main);
        hooks.passed("exposed and painted");
        std::printf("%-34s %8.2f ms  VmHWM %6.1f MiB\n", "total from main", (MonotonicNs() - entered) / 1e6,
                    StatusKb("VmHWM:") / 1024.0);
        std::fflush(stdout);
        return 0;
    };
    return kelvaro::RunProgram(argc, argv, hooks);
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
