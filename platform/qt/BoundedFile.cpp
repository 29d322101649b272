/*
 * Reads a whole file within a size limit and turns a failure into a message for the user.
 * ReadDataFile() calls ReadBoundedFile(), and only when that gives nothing does it ask
 * WhyNotRead() for the reason and pass it to ThrowCannotOpen(). The POSIX reader below is left out
 * on Windows, while the message functions are built on every platform.
 */
#include "platform/qt/BoundedFile.h"

#include "platform/core/Errors.h"
#include "platform/qt/BoundedRead.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
// The file itself is read with POSIX calls here; Windows reads it with its
// own (BoundedFileWindows.cpp).
#if !defined(_WIN32)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kelvaro {

#if !defined(_WIN32)

namespace {

// Closes the descriptor however the read ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        // A failed open leaves a negative number, which must not be closed.
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same number twice, and by then it might belong to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<QByteArray> ReadBoundedFile(const QString& fileName, qint64 limit, std::error_code* why)
{
    const auto fail = [why](int code) -> std::optional<QByteArray> {
        if (why)
            *why = std::error_code(code, std::generic_category());
        return std::nullopt;
    };
    // Opening without blocking: a FIFO with no writer would otherwise wait for ever.
    const Descriptor fd(::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    // When the open fails, fstat is not called, so errno still tells why the open failed.
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0)
        return fail(errno);
    // The type and size come from the open descriptor and not from the name, so they belong to the
    // very file that is read even if the name is replaced meanwhile.
    if (!S_ISREG(st.st_mode))
        return fail(S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP);
    // Refuses early, before a buffer is made; a file of exactly the limit passes. Growth after
    // this point is caught by ReadUpToLimit().
    if (st.st_size > limit)
        return fail(EFBIG);

    int readError = 0;
    // The buffer has one byte more than the stated size. For 100 bytes it is 101: the first read
    // can take 100 and the next finds the end without growing the buffer.
    std::optional<QByteArray> data =
        ReadUpToLimit(st.st_size, limit, [&](char* into, qsizetype room) -> qint64 {
            for (;;) {
                const ssize_t n = ::read(fd.get(), into, static_cast<size_t>(room));
                // A read interrupted by a signal before it got anything is simply tried again.
                if (n >= 0 || errno != EINTR) {
                    // Kept at once, since later calls may overwrite errno before the failure is
                    // reported.
                    if (n < 0)
                        readError = errno;
                    return n;
                }
            }
        });
    // With no read error noted, the only other cause is that more bytes came than the limit
    // allows.
    if (!data)
        return fail(readError != 0 ? readError : EFBIG);
    return data;
}

#endif

QString WhyNotRead(const QString& fileName, qint64 limit)
{
    // Asked after the read failed, so only for the message: the file may
    // have changed in between.
    const QFileInfo info(fileName);
    // Must come before the plain existence test: exists() follows links, so a broken link would
    // otherwise be told as a missing file.
    if (info.isSymLink() && !info.exists())
        return QCoreApplication::translate("kelvaro::BoundedFile", "It is a link to %1, which does not exist")
            .arg(QDir::toNativeSeparators(info.symLinkTarget()));
    if (!info.exists())
        return QCoreApplication::translate("kelvaro::BoundedFile", "It does not exist");
    if (info.isDir())
        return QCoreApplication::translate("kelvaro::BoundedFile", "It is a folder, not a file");
    if (!info.isFile())
        return QCoreApplication::translate("kelvaro::BoundedFile",
                                           "It is not a regular file but a device, a FIFO or a socket");
    if (info.size() > limit)
        return QCoreApplication::translate("kelvaro::BoundedFile",
                                           "It holds %1 bytes, more than the %2 this file may hold")
            .arg(info.size())
            .arg(limit);
    if (!info.isReadable())
        return QCoreApplication::translate("kelvaro::BoundedFile", "It may not be read by this user");
    // Reached when nothing visible now explains the failure, such as an error on the disk or a
    // file changed since.
    return QCoreApplication::translate("kelvaro::BoundedFile", "Reading it failed");
}

void ThrowCannotOpen(const QString& fileName, const QString& why)
{
    // The absolute name shows which folder a relative name was looked up in.
    const QString name = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    // Both values go into one arg() call, so a "%2" inside a file name is not taken for a
    // placeholder.
    const QString text =
        why.isEmpty()
            ? QCoreApplication::translate("kelvaro::BoundedFile", "Cannot open file %1").arg(name)
            : QCoreApplication::translate("kelvaro::BoundedFile", "Cannot open file %1. %2").arg(name, why);
    throw EFOpenError(text.toStdString());
}

QByteArray ReadDataFile(const QString& fileName, qint64 limit)
{
    std::optional<QByteArray> data = ReadBoundedFile(fileName, limit);
    // ThrowCannotOpen() ends in a throw, so the data is present when the return is reached.
    if (!data)
        ThrowCannotOpen(fileName, WhyNotRead(fileName, limit));
    return *std::move(data);
}

} // namespace kelvaro
