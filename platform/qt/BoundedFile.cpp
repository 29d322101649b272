#include "platform/qt/BoundedFile.h"

#include "platform/core/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvaro {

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
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0)
        return fail(errno);
    if (!S_ISREG(st.st_mode))
        return fail(S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP);
    if (st.st_size > limit)
        return fail(EFBIG);

    // The file may grow while it is read: never more than the limit is taken.
    QByteArray data;
    data.resize(static_cast<qsizetype>(st.st_size) + 1);
    qsizetype total = 0;
    for (;;) {
        if (total == data.size()) {
            if (total > limit)
                return fail(EFBIG);
            data.resize(static_cast<qsizetype>(std::min<qint64>(limit + 1, total * 2 + 4096)));
        }
        const ssize_t n = ::read(fd.get(), data.data() + total, static_cast<size_t>(data.size() - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno);
        if (n == 0)
            break;
        total += n;
    }
    if (total > limit)
        return fail(EFBIG);
    data.truncate(total);
    return data;
}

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
