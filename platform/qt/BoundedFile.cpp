#include "platform/qt/BoundedFile.h"

#include "platform/core/Errors.h"
#include "platform/qt/BoundedRead.h"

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
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<QByteArray> ReadBoundedFile(const QString& fileName, qint64 limit)
{
    // Opening without blocking: a FIFO with no writer would otherwise wait for ever.
    const Descriptor fd(::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit)
        return std::nullopt;

    return ReadUpToLimit(st.st_size, limit, [&](char* into, qsizetype room) -> qint64 {
        for (;;) {
            const ssize_t n = ::read(fd.get(), into, static_cast<size_t>(room));
            if (n >= 0 || errno != EINTR)
                return n;
        }
    });
}

#endif

void ThrowCannotOpen(const QString& fileName)
{
    throw EFOpenError("Cannot open file " +
                      QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()).toStdString());
}

QByteArray ReadDataFile(const QString& fileName, qint64 limit)
{
    std::optional<QByteArray> data = ReadBoundedFile(fileName, limit);
    if (!data)
        ThrowCannotOpen(fileName);
    return *std::move(data);
}

} // namespace kelvaro
