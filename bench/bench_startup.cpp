// Start-up time to the filled, shown main window and its resident memory,
// beside a bare Qt Widgets window of the same size, measured in one run.
//
// Without arguments the program is the driver: it starts itself as a child
// in turn for "kelvaro" and "bare", a number of rounds each, and prints the
// medians. A child builds its window, shows it, waits until the window system
// has exposed it, and reports the monotonic clock and VmRSS.
#include "Javatest.h"
#include "Program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

long long MonotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

void WaitExposed(QWidget* window)
{
    QElapsedTimer timer;
    timer.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && timer.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    QApplication::processEvents();
}

int Child(int argc, char** argv, bool kelvaro)
{
    QApplication app(argc, argv);
    std::unique_ptr<kelvaro::TProgramWindows> windows;
    std::unique_ptr<QWidget> bare;
    QWidget* shown = nullptr;
    if (kelvaro) {
        kelvaro::InitApplication(app);
        windows = std::make_unique<kelvaro::TProgramWindows>();
        if (!windows->Create())
            return 1;
        shown = windows->MainWindow();
    } else {
        bare = std::make_unique<QWidget>();
        bare->resize(500, 388);
        shown = bare.get();
    }
    shown->show();
    WaitExposed(shown);
    std::printf("%lld %ld\n", MonotonicNs(), ResidentKb());
    std::fflush(stdout);
    std::_Exit(0); // the measurement ends here; skip the teardown
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

int Driver(const QString& self, int rounds)
{
    const QStringList kinds = {QStringLiteral("kelvaro"), QStringLiteral("bare")};
    std::vector<double> ms[2], rss[2];
    for (int round = 0; round < rounds + 1; ++round) {
        for (int k = 0; k < 2; ++k) {
            QProcess child;
            child.setWorkingDirectory(QStringLiteral(KELVARO_DATA_DIR));
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const long long start = MonotonicNs();
            child.start(self, {QStringLiteral("--child"), kinds[k]});
            if (!child.waitForFinished(30000) || child.exitCode() != 0) {
                std::fprintf(stderr, "child %s failed\n", qPrintable(kinds[k]));
                return 1;
            }
            const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
            if (out.size() != 2)
                return 1;
            if (round == 0)
                continue; // the first round warms the file cache
            ms[k].push_back((out[0].toLongLong() - start) / 1e6);
            rss[k].push_back(out[1].toDouble() / 1024.0);
        }
    }
    std::printf("platform %s, %d rounds, medians\n", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "default" : qgetenv("QT_QPA_PLATFORM").constData(), rounds);
    std::printf("%-28s %12s %12s\n", "window", "start-up ms", "VmRSS MiB");
    const char* names[2] = {"kelvaro main window (filled)", "bare Qt Widgets window"};
    for (int k = 0; k < 2; ++k)
        std::printf("%-28s %12.1f %12.1f\n", names[k], Median(ms[k]), Median(rss[k]));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return Child(1, argv, QByteArray(argv[2]) == "kelvaro");
    int rounds = 15;
    if (argc == 3 && QByteArray(argv[1]) == "--rounds")
        rounds = std::max(1, atoi(argv[2]));
    QCoreApplication app(argc, argv);
    return Driver(QCoreApplication::applicationFilePath(), rounds);
}
