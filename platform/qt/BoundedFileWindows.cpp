// ReadBoundedFile on Windows (BoundedFile.h): the file is opened by its UTF-16
// name, shared with writers, and read only when it is a file on a disk (not a
// pipe, a console or another device) and not a folder.
#include "platform/qt/BoundedFile.h"

#include "platform/qt/BoundedRead.h"

#include <QDir>

#include <windows.h>

namespace kelvaro {

namespace {

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

} // namespace

std::optional<QByteArray> ReadBoundedFile(const QString& fileName, qint64 limit, std::error_code* why)
{
    const auto fail = [why](std::errc code) -> std::optional<QByteArray> {
        if (why)
            *why = std::make_error_code(code);
        return std::nullopt;
    };
    const std::wstring name = QDir::toNativeSeparators(fileName).toStdWString();
    // A folder opens only with FILE_FLAG_BACKUP_SEMANTICS, so it fails here.
    const Handle file(::CreateFileW(name.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A folder is refused as if access were denied: its attributes tell.
        const DWORD attributes = ::GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return fail(std::errc::is_a_directory);
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return fail(std::errc::no_such_file_or_directory);
        return fail(error == ERROR_ACCESS_DENIED ? std::errc::permission_denied : std::errc::io_error);
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK)
        return fail(std::errc::not_supported);
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    if (!::GetFileInformationByHandle(file.get(), &info) || !::GetFileSizeEx(file.get(), &size))
        return fail(std::errc::io_error);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return fail(std::errc::is_a_directory);
    if (size.QuadPart > limit)
        return fail(std::errc::file_too_large);

    bool readFailed = false;
    std::optional<QByteArray> data =
        ReadUpToLimit(size.QuadPart, limit, [&](char* into, qsizetype room) -> qint64 {
            DWORD n = 0;
            const auto chunk = static_cast<DWORD>(std::min<qsizetype>(room, 1 << 20));
            if (::ReadFile(file.get(), into, chunk, &n, nullptr))
                return qint64(n);
            readFailed = true;
            return -1;
        });
    if (!data)
        return fail(readFailed ? std::errc::io_error : std::errc::file_too_large);
    return data;
}

} // namespace kelvaro
