// Answers the error box and every window shown modally while it lives, so that
// a test runs with nobody at the screen, and keeps what was shown.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

namespace kelvaro::test {

class ShowRecorder {
public:
    ShowRecorder();
    ~ShowRecorder();
    ShowRecorder(const ShowRecorder&) = delete;
    ShowRecorder& operator=(const ShowRecorder&) = delete;

    QStringList errors;
    QStringList captions;
    QList<QDialog*> shown;
    // Runs for each error box after it is kept.
    std::function<void(const QString& caption, const QString& text)> onError;
    // Runs while a modal window "is open"; it returns the window's result
    // (rejected without it).
    std::function<int(QDialog*)> whileOpen;
};

} // namespace kelvaro::test
