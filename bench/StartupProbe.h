// What both start-up benchmark programs measure at the moment their window is
// on the screen: the monotonic clock and the process's own memory figures.
// Header only, so that bench_bare_window links nothing but Qt Widgets.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <ctime>

namespace startup_probe {

inline long long MonotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// A line of /proc/self/status in KiB ("VmHWM:", "VmRSS:"), -1 when unknown.
inline long StatusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').front().toLong();
    return -1;
}

// Runs the events until the window system has exposed the window, and once
// more so that it is painted.
inline void WaitExposed(QWidget* window)
{
    QElapsedTimer timer;
    timer.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && timer.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    QApplication::processEvents();
}

} // namespace startup_probe
