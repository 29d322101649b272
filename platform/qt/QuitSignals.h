// The system's requests to end the program (SIGTERM from a logout, a
// shutdown or `kill`, SIGHUP when the terminal goes) as a signal of the event
// loop, so that the program ends the way a close ends it, with nothing lost.
// The system's handler only writes the signal's number into a pipe; a
// QSocketNotifier reads it on the loop. Linux only: elsewhere nothing is
// installed and `received` never comes.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace kelvaro {

class TQuitSignals : public QObject {
    Q_OBJECT
public:
    // Catches SIGTERM and SIGHUP for the object's life; one object at a time.
    explicit TQuitSignals(QObject* parent = nullptr);
    ~TQuitSignals() override;
    TQuitSignals(const TQuitSignals&) = delete;
    TQuitSignals& operator=(const TQuitSignals&) = delete;

signals:
    void received(int signal);

private:
    void ReadPipe();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace kelvaro
