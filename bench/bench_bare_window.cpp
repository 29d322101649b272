// The floor of the start-up benchmark: a program that links Qt Widgets alone
// and shows a 500 x 388 window with one label. Once the window system has
// exposed the window it prints the monotonic clock in nanoseconds and its
// peak resident memory in KiB, and ends.
#include "bench/StartupProbe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

using namespace startup_probe;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(500, 388);
    QLabel label(QStringLiteral("Hello"), &window);
    label.move(10, 10);
    window.show();
    WaitExposed(&window);
    std::printf("%lld %ld\n", MonotonicNs(), StatusKb("VmHWM:"));
    std::fflush(stdout);
    std::_Exit(0);
}
