#include "RecordFile.h"

#include "Errors.h"

#include <cerrno>
#include <cstdio>
#include <memory>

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

std::vector<std::uint8_t> ReadRecords(const std::string& name, std::size_t recordSize, std::size_t count)
{
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"), &std::fclose);
    if (!file)
        RaiseIo(errno);
    std::vector<std::uint8_t> bytes(recordSize * count);
    std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (got < bytes.size()) {
        if (std::ferror(file.get()))
            RaiseIo(errno ? errno : EIO);
        throw EInOutError(100, "Read beyond end of file");
    }
    return bytes;
}

} // namespace kelvaro
