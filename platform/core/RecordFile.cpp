#include "platform/core/RecordFile.h"

#include "platform/core/Errors.h"
#include "platform/core/PathText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// The records are bytes: in text mode Windows would drop CR before LF and end
// the file at a byte 0x1A. Programs started later get none of the handles.
// Elsewhere the open does not wait: a FIFO with no writer would block it for
// ever, and the type check below comes only after the open.
#if defined(_WIN32)
constexpr int kReadFlags = O_RDONLY | O_BINARY | O_NOINHERIT;
#else
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
#endif

namespace kelvaro {

namespace {

// The full name of `name`, for the messages: a bare name lies in the current
// working directory.
std::string FullName(const char* name)
{
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(PathFromText(name), ec);
    return ec ? std::string(name) : PathText(full);
}

// The platform's sentence for the failure, then the file and why.
[[noreturn]] void RaiseIo(int err, const char* name)
{
    const std::string file = FullName(name);
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        throw EInOutError(2, "File not found", file + " does not exist");
    case EACCES:
    case EPERM:
        throw EInOutError(5, "File access denied", file + " may not be read by this user");
    default:
        throw EInOutError(err, "I/O error " + std::to_string(err),
                          "Reading " + file + " failed: " + std::strerror(err));
    }
}

// What a file that is not a regular file is, for its message.
const char* KindOfFile(unsigned mode)
{
    if (S_ISDIR(mode))
        return "a folder";
#if defined(S_ISFIFO)
    if (S_ISFIFO(mode))
        return "a FIFO (a named pipe)";
#endif
#if defined(S_ISSOCK)
    if (S_ISSOCK(mode))
        return "a socket";
#endif
    if (S_ISCHR(mode))
        return "a device";
#if defined(S_ISBLK)
    if (S_ISBLK(mode))
        return "a device";
#endif
    return "not a regular file";
}

// Only a regular file is read: a FIFO, a device or a socket could make the
// read wait for ever or never end. A folder keeps the code reading it gives.
void RequireRegularFile(int fd, const char* name)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        RaiseIo(errno, name);
    if (S_ISREG(st.st_mode))
        return;
    const int code = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    throw EInOutError(code, "I/O error " + std::to_string(code),
                      FullName(name) + " is " + KindOfFile(static_cast<unsigned>(st.st_mode)) +
                          ", not a file of records");
}

// Closes the descriptor however the read ends.
class OpenFile {
public:
    explicit OpenFile(const char* name) : fd_(::open(name, kReadFlags))
    {
        if (fd_ < 0)
            RaiseIo(errno, name);
    }
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

void ReadRecords(const char* name, std::size_t recordSize, std::size_t count, std::uint8_t* out)
{
    const OpenFile file(name);
    RequireRegularFile(file.get(), name);
    const std::size_t wanted = recordSize * count;
    std::size_t got = 0;
    while (got < wanted) {
        const auto n = ::read(file.get(), out + got, static_cast<unsigned>(wanted - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RaiseIo(errno ? errno : EIO, name);
        if (n == 0)
            throw EInOutError(100, "Read beyond end of file",
                              FullName(name) + " ends after " + std::to_string(got) + " bytes; " +
                                  std::to_string(count) + " records of " + std::to_string(recordSize) +
                                  " bytes take " + std::to_string(wanted));
        got += static_cast<std::size_t>(n);
    }
}

std::vector<std::uint8_t> ReadRecords(const std::string& name, std::size_t recordSize, std::size_t count)
{
    std::vector<std::uint8_t> bytes(recordSize * count);
    ReadRecords(name.c_str(), recordSize, count, bytes.data());
    return bytes;
}

} // namespace kelvaro
