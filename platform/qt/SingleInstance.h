// One program for each settings file: a start that finds the program already
// running on the same settings asks that one to come to the front and ends,
// so that two windows never overwrite each other's name and birthday.
//
// The running program listens on a local socket (QLocalServer: a socket in
// the user's runtime folder on Linux, a named pipe on Windows) named after the
// settings file, and holds a lock file beside it (QLockFile) for its life; a
// lock left by a program that died is taken over. A local socket needs no
// session bus, works the same on both platforms and in a test run, and its
// folder is the user's alone. Where the running program cannot be reached
// (the lock is held but nobody answers) the start goes on as a second one.
// A build without Qt Network (the Qt made here for Windows) has the lock
// alone: a later start there is always a second one.
//
// A desktop that starts a program hands it an activation token
// (XDG_ACTIVATION_TOKEN, on Wayland): without it a Wayland compositor does not
// let another program's window come to the front. A later start passes its
// token on with the request, and the running program uses it.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>

class QLocalServer;
class QWidget;

namespace kelvaro {

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Start {
        kFirst,   // no other runs: this one listens for later starts
        kAnother, // another runs and was asked to come to the front
        kSecond,  // another holds the lock but did not answer
    };

    // For the program keeping `settingsFile`; `runtimeFolder` holds the socket
    // and lock (empty: the user's runtime folder, RuntimeFolder).
    explicit TSingleInstance(const std::filesystem::path& settingsFile, const QString& runtimeFolder = {},
                             QObject* parent = nullptr);
    ~TSingleInstance() override;

    Start Begin();

    // The user's runtime folder: $XDG_RUNTIME_DIR when it is set to an
    // absolute name, else a folder "kelvaro-<user id>" in the temporary
    // folder, made for the user alone and used only while it is the user's
    // own and no one else's to write. Empty when there is none.
    static QString RuntimeFolder();

    // Brings `window` to the front, with the token a later start passed on.
    static void Activate(QWidget* window, const QString& activationToken);

signals:
    // A later start asked this one to come to the front; `activationToken`
    // is the token that start was given by the desktop (empty: none).
    void frontRequested(const QString& activationToken);

private:
    void Answer();

    QString name_; // the socket's name
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace kelvaro
