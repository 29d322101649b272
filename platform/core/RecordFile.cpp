#include "platform/core/RecordFile.h"

#include "platform/core/Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// The records are bytes: in text mode Windows would drop CR before LF and end
// the file at a byte 0x1A. Programs started later get none of the handles.
#if defined(_WIN32)
constexpr int kReadFlags = O_RDONLY | O_BINARY | O_NOINHERIT;
#else
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC;
#endif

namespace kelvaro {

namespace {

[[noreturn]] void RaiseIo(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        throw EInOutError(2, "File not found");
    case EACCES:
    case EPERM:
        throw EInOutError(5, "File access denied");
    default:
        throw EInOutError(err, "I/O error " + std::to_string(err));
    }
}

} // namespace

void ReadRecords(const char* name, std::size_t recordSize, std::size_t count, std::uint8_t* out)
{
    const int fd = ::open(name, kReadFlags);
    if (fd < 0)
        RaiseIo(errno);
    const std::size_t wanted = recordSize * count;
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(fd, out + got, wanted - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int err = errno;
            ::close(fd);
            if (n < 0)
                RaiseIo(err ? err : EIO);
            throw EInOutError(100, "Read beyond end of file");
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

std::vector<std::uint8_t> ReadRecords(const std::string& name, std::size_t recordSize, std::size_t count)
{
    std::vector<std::uint8_t> bytes(recordSize * count);
    ReadRecords(name.c_str(), recordSize, count, bytes.data());
    return bytes;
}

} // namespace kelvaro
