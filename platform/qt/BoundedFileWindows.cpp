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

std::optional<QByteArray> ReadBoundedFile(const QString& fileName, qint64 limit)
{
    const std::wstring name = QDir::toNativeSeparators(fileName).toStdWString();
    // A folder opens only with FILE_FLAG_BACKUP_SEMANTICS, so it fails here.
    const Handle file(::CreateFileW(name.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE || ::GetFileType(file.get()) != FILE_TYPE_DISK)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    if (!::GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !::GetFileSizeEx(file.get(), &size) ||
        size.QuadPart > limit)
        return std::nullopt;

    return ReadUpToLimit(size.QuadPart, limit, [&](char* into, qsizetype room) -> qint64 {
        DWORD n = 0;
        const auto chunk = static_cast<DWORD>(std::min<qsizetype>(room, 1 << 20));
        return ::ReadFile(file.get(), into, chunk, &n, nullptr) ? qint64(n) : -1;
    });
}

} // namespace kelvaro
