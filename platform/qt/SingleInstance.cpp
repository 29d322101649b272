#include "platform/qt/SingleInstance.h"

#include "platform/core/DataLocation.h"
#include "platform/core/FileReplace.h"
#include "platform/core/PathText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QWidget>

#if KELVARO_LOCAL_SOCKETS
#include <QLocalServer>
#include <QLocalSocket>
#endif

#include <algorithm>
#include <cstdlib>
#include <optional>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kelvaro {

namespace {

// How long a start tries to reach a program that holds the lock: long enough
// for one that is itself still starting, short enough not to be noticed.
constexpr int kReachMilliseconds = 3000;
constexpr char kFrontRequest[] = "front";
constexpr char kTokenVariable[] = "XDG_ACTIVATION_TOKEN";
// A request line is "front", or "front" and a token after one space; tokens
// are short printable words (compositors give a few dozen characters).
constexpr qsizetype kLongestToken = 256;
constexpr qint64 kLongestRequest = sizeof kFrontRequest + kLongestToken + 1;

#if KELVARO_LOCAL_SOCKETS
bool IsToken(const QByteArray& token)
{
    return !token.isEmpty() && token.size() <= kLongestToken &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

QByteArray FrontRequest()
{
    QByteArray request(kFrontRequest);
    if (const QByteArray token = qgetenv(kTokenVariable); IsToken(token))
        request += ' ' + token;
    return request + '\n';
}

// The token of a request line, or nothing when the line is no request.
std::optional<QString> RequestedToken(QByteArray line)
{
    if (!line.endsWith('\n'))
        return std::nullopt;
    line.chop(1);
    if (line == kFrontRequest)
        return QString();
    const QByteArray prefix = QByteArray(kFrontRequest) + ' ';
    if (!line.startsWith(prefix))
        return std::nullopt;
    const QByteArray token = line.mid(prefix.size());
    // A request with a token that is no token still asks to the front.
    return IsToken(token) ? QString::fromLatin1(token) : QString();
}
#endif

// The settings file wherever its links lead, in its own bytes: two data
// folders linked to one settings file are one program.
QByteArray SettingsKey(const std::filesystem::path& settingsFile)
{
    std::error_code ec;
    std::filesystem::path file = std::filesystem::weakly_canonical(settingsFile, ec);
    if (ec)
        file = settingsFile;
    if (const auto end = FollowLinks(file))
        file = *end;
    return QCryptographicHash::hash(QByteArray::fromStdString(PathText(file)), QCryptographicHash::Sha256)
        .toHex()
        .left(16);
}

} // namespace

TSingleInstance::TSingleInstance(const std::filesystem::path& settingsFile, const QString& runtimeFolder,
                                 QObject* parent)
    : QObject(parent)
{
    const QString folder = runtimeFolder.isEmpty() ? RuntimeFolder() : runtimeFolder;
    if (folder.isEmpty())
        return;
    const QString base = QStringLiteral("kelvaro-") + QString::fromLatin1(SettingsKey(settingsFile));
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(base + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0); // only a lock whose program is gone is stale
#if defined(_WIN32)
    name_ = base; // a named pipe, the user's own session
#else
    name_ = QDir(folder).filePath(base + QStringLiteral(".socket"));
#endif
}

TSingleInstance::~TSingleInstance() = default;

TSingleInstance::Start TSingleInstance::Begin()
{
    if (!lock_)
        return Start::kFirst;
#if KELVARO_LOCAL_SOCKETS
    if (lock_->tryLock(0)) {
        // The lock is this program's: a socket left there is one that died.
        QLocalServer::removeServer(name_);
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &TSingleInstance::Answer);
        server_->listen(name_);
        return Start::kFirst;
    }
    QElapsedTimer waited;
    waited.start();
    do {
        QLocalSocket socket;
        socket.connectToServer(name_);
        if (socket.waitForConnected(500)) {
            socket.write(FrontRequest());
            if (socket.waitForBytesWritten(1000))
                return Start::kAnother;
        }
        QThread::msleep(100);
    } while (waited.elapsed() < kReachMilliseconds);
    return Start::kSecond;
#else
    // Without local sockets the running program cannot be asked to come to
    // the front: the lock alone tells that this start is a second one.
    return lock_->tryLock(0) ? Start::kFirst : Start::kSecond;
#endif
}

void TSingleInstance::Answer()
{
#if KELVARO_LOCAL_SOCKETS
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the request is read; anything else a socket sends is dropped.
            if (socket->canReadLine()) {
                if (const auto token = RequestedToken(socket->readLine(kLongestRequest + 1)))
                    emit frontRequested(*token);
                socket->disconnectFromServer();
            } else if (socket->bytesAvailable() > kLongestRequest) {
                socket->disconnectFromServer();
            }
        });
    }
#endif
}

void TSingleInstance::Activate(QWidget* window, const QString& activationToken)
{
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    // Qt's Wayland windows take the token from the environment when they ask
    // to be activated, and use it once; elsewhere it is not used.
    if (!activationToken.isEmpty())
        qputenv(kTokenVariable, activationToken.toLatin1());
    window->activateWindow();
    qunsetenv(kTokenVariable);
}

QString TSingleInstance::RuntimeFolder()
{
#if defined(_WIN32)
    return QDir::tempPath();
#else
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return QFile::decodeName(runtime);
    const std::filesystem::path folder =
        std::filesystem::path(QFile::encodeName(QDir::tempPath()).toStdString()) /
        ("kelvaro-" + std::to_string(::getuid()));
    CreatePrivateFolders(folder);
    // Someone else's folder of that name, or one others may write, is not used.
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid() ||
        (status.st_mode & 077) != 0)
        return {};
    return QFile::decodeName(QByteArray::fromStdString(folder.native()));
#endif
}

} // namespace kelvaro
