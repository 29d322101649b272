#include "platform/core/FileReplace.h"

#include "platform/core/PathText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#if defined(_WIN32)
#include <windows.h>
// windows.h names its own ReplaceFile function by a macro.
#undef ReplaceFile
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif
#endif

namespace kelvaro {

namespace {

namespace fs = std::filesystem;

// The most links followed, as the kernel does when it opens a name.
constexpr int kMaxLinks = 40;
constexpr std::string_view kNameLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLetters = 6;
constexpr int kNameAttempts = 100;

// A name `prefix` + letters would have been given by TemporaryName.
bool IsTemporaryName(std::string_view name, const std::string& prefix)
{
    return name.size() == prefix.size() + kRandomLetters && name.substr(0, prefix.size()) == prefix &&
           name.substr(prefix.size()).find_first_not_of(kNameLetters) == std::string_view::npos;
}

std::string TemporaryName(const std::string& prefix)
{
    static thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, kNameLetters.size() - 1);
    std::string name = prefix;
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        name += kNameLetters[letter(random)];
    return name;
}

fs::path FolderOf(const fs::path& target)
{
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

bool Fail(std::error_code& error, std::error_code why)
{
    error = why;
    return false;
}

bool Fail(std::error_code& error, int code)
{
    return Fail(error, std::error_code(code, std::generic_category()));
}

#if !defined(_WIN32)

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void Reset(int fd)
    {
        Close();
        fd_ = fd;
    }
    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// Why a new file cannot be put in `folder`; 0 when it can.
int FolderWriteError(const fs::path& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return errno;
    return ::geteuid() != 0 || (st.st_mode & 0222) != 0 ? 0 : EACCES;
}

bool WritableFolder(const fs::path& folder)
{
    return FolderWriteError(folder) == 0;
}

// Whether a file the process may write (access W_OK) may be written where it
// is: for the superuser, only one with a write permission bit.
bool MayWriteInPlace(const struct stat& st)
{
    return ::geteuid() != 0 || (st.st_mode & 0222) != 0;
}

// Why something that is not a regular file cannot be written as one.
int NotAFileError(const struct stat& st)
{
    return S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP;
}

// Writes all of `content` at `offset` (the file's position when negative).
bool WriteAll(int fd, std::string_view content, off_t offset = -1)
{
    while (!content.empty()) {
        const ssize_t n = offset < 0 ? ::write(fd, content.data(), content.size())
                                     : ::pwrite(fd, content.data(), content.size(), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(n));
        if (offset >= 0)
            offset += n;
    }
    return true;
}

// Reads up to `size` bytes from the start of the file; fewer when it has fewer.
void ReadAll(int fd, std::string& bytes, std::size_t size)
{
    bytes.assign(size, '\0');
    std::size_t total = 0;
    while (total < size) {
        const ssize_t n = ::pread(fd, bytes.data() + total, size - total, static_cast<off_t>(total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        total += static_cast<std::size_t>(n);
    }
    bytes.resize(total);
}

// Gives the open file `to` every extended attribute of `from`, its access
// control list ("system.posix_acl_access") among them. False when one of
// them cannot be given: the new file would then keep less than the old one.
bool CopyExtendedAttributes([[maybe_unused]] const fs::path& from, [[maybe_unused]] int to)
{
#if defined(__linux__)
    ssize_t size = ::llistxattr(from.c_str(), nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP; // a file system without them
    std::string names(static_cast<std::size_t>(size), '\0');
    size = ::llistxattr(from.c_str(), names.data(), names.size());
    if (size < 0)
        return false;
    names.resize(static_cast<std::size_t>(size));
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
        const char* attribute = names.c_str() + at;
        ssize_t length = ::lgetxattr(from.c_str(), attribute, nullptr, 0);
        if (length < 0)
            return false;
        std::string value(static_cast<std::size_t>(length), '\0');
        length = ::lgetxattr(from.c_str(), attribute, value.data(), value.size());
        if (length < 0 || ::fsetxattr(to, attribute, value.data(), static_cast<std::size_t>(length), 0) != 0)
            return false;
    }
#endif
    return true;
}

// Gives the new file `fd` the owner, group, mode and attributes of `old`
// (named `target`); false when one of them cannot be given.
bool KeepsEverything(int fd, const fs::path& target, const struct stat& old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return ::fchmod(fd, old.st_mode & 07777) == 0 && CopyExtendedAttributes(target, fd);
}

// Removes the temporaries beside `target` whose writer is gone: a live writer
// holds its lock until the rename.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& prefix)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!IsTemporaryName(name, prefix))
            continue;
        const fs::path path = folder / std::string(name);
        struct stat before {};
        if (::lstat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode) || before.st_uid != ::geteuid())
            continue;
        const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(fd.get(), &opened) != 0)
            continue;
        // Still the file of that name: not renamed into place since it was looked at.
        struct stat now {};
        if (::lstat(path.c_str(), &now) == 0 && now.st_ino == opened.st_ino && now.st_dev == opened.st_dev)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// Makes a new temporary in `folder` and locks it; the descriptor, or -1.
int MakeTemporary(const fs::path& folder, const std::string& prefix, fs::path& name)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = folder / TemporaryName(prefix);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        struct stat st {};
        // Another write may have taken it for a leftover before the lock was held.
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    return -1;
}

#else

// Windows keeps a file that is open for writing from being deleted, so a
// temporary that can be removed is one whose writer is gone.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& prefix)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code removeError;
        if (IsTemporaryName(PathText(it->path().filename()), prefix) && it->is_regular_file(removeError))
            fs::remove(it->path(), removeError);
    }
}

// Makes a new temporary in `folder`, open for writing and for no one else;
// INVALID_HANDLE_VALUE when it cannot.
HANDLE MakeTemporary(const fs::path& folder, const std::string& prefix, fs::path& name)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = folder / PathFromText(TemporaryName(prefix));
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view content)
{
    while (!content.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(file, content.data(), chunk, &written, nullptr) || written == 0)
            return false;
        content.remove_prefix(written);
    }
    return true;
}

// Whether a new file can be made in `folder`: Windows has no cheaper honest
// answer than making one.
bool WritableFolder(const fs::path& folder)
{
    fs::path probe;
    const HANDLE file = MakeTemporary(folder, TemporaryPrefix("probe"), probe);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    ::DeleteFileW(probe.c_str());
    return true;
}

// A file that exists and may be written over: a regular file without the
// read-only attribute.
bool WritableFile(const fs::file_status& status)
{
    return fs::is_regular_file(status) && (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

// Where the links of `name` end, when a file there may be written over or
// made anew.
std::optional<fs::path> ReplaceableTarget(const fs::path& name)
{
    std::optional<fs::path> target = FollowLinks(name);
    std::error_code ec;
    const fs::file_status status = target ? fs::status(*target, ec) : fs::file_status();
    if (target && status.type() != fs::file_type::not_found && !WritableFile(status))
        target.reset();
    return target;
}

#endif

} // namespace

std::optional<fs::path> FollowLinks(const fs::path& name)
{
    fs::path path = name;
    for (int followed = 0; followed <= kMaxLinks; ++followed) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return path;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec)
            return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

std::string TemporaryPrefix(const std::string& fileName)
{
    return "." + fileName + ".writing-";
}

bool ReplaceFile(const fs::path& name, std::string_view content)
{
    std::error_code error;
    return ReplaceFile(name, content, {}, error);
}

std::string WriteFailureReason(const std::error_code& error)
{
    struct Reason {
        std::errc code;
        const char* text;
    };
    static constexpr Reason kReasons[] = {
        {std::errc::permission_denied, "You do not have the right to write this file or its folder."},
        {std::errc::operation_not_permitted, "You do not have the right to write this file or its folder."},
        {std::errc::no_space_on_device, "The disk is full."},
        {std::errc::file_too_large, "The file would pass the largest size this program may write."},
        {std::errc::read_only_file_system, "The disk or medium is read-only."},
        {std::errc::is_a_directory, "The name is a folder, not a file."},
        {std::errc::not_supported, "The name is not a regular file (a device, a pipe or a socket)."},
        {std::errc::no_such_file_or_directory, "Its folder does not exist."},
        {std::errc::not_a_directory, "A part of its folder's name is a file, not a folder."},
        {std::errc::too_many_symbolic_link_levels, "Its symbolic links form a loop."},
        {std::errc::io_error, "The disk reported an error."},
    };
    for (const Reason& reason : kReasons)
        if (error == reason.code)
            return reason.text;
#if defined(EDQUOT)
    if (error == std::error_code(EDQUOT, std::generic_category()))
        return "Your disk quota is used up.";
#endif
    return error.message() + ".";
}

#if defined(_WIN32)

bool MayReplaceFile(const fs::path& name)
{
    const std::optional<fs::path> target = ReplaceableTarget(name);
    return target && WritableFolder(FolderOf(*target));
}

bool ReplaceFile(const fs::path& name, std::string_view content, std::string_view /*filler*/,
                 std::error_code& error)
{
    error.clear();
    const auto lastError = [&error] {
        error = std::error_code(static_cast<int>(::GetLastError()), std::system_category());
        return false;
    };
    const std::optional<fs::path> target = ReplaceableTarget(name);
    if (!target)
        return Fail(error, EACCES);
    const fs::path folder = FolderOf(*target);
    const std::string prefix = TemporaryPrefix(PathText(target->filename()));
    RemoveStaleTemporaries(folder, prefix);
    fs::path temporary;
    const HANDLE file = MakeTemporary(folder, prefix, temporary);
    if (file == INVALID_HANDLE_VALUE)
        return lastError();
    bool written = WriteAll(file, content) && ::FlushFileBuffers(file);
    if (!written)
        lastError();
    ::CloseHandle(file);
    written = written && (::MoveFileExW(temporary.c_str(), target->c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
                          lastError());
    if (!written)
        ::DeleteFileW(temporary.c_str());
    return written;
}

#else

bool MayReplaceFile(const fs::path& name)
{
    const std::optional<fs::path> target = FollowLinks(name);
    if (!target)
        return false;
    const fs::path folder = FolderOf(*target);
    struct stat st {};
    if (::stat(target->c_str(), &st) != 0)
        return errno == ENOENT && WritableFolder(folder);
    if (!S_ISREG(st.st_mode) || ::access(target->c_str(), W_OK) != 0)
        return false;
    return WritableFolder(folder) || MayWriteInPlace(st);
}

namespace {

// Writes `content` over the file `target` in place, as the header says; on a
// failure the old bytes are put back.
bool WriteInPlace(const fs::path& target, std::string_view content, std::string_view filler,
                  std::error_code& error)
{
    const Descriptor fd(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0)
        return Fail(error, errno);
    if (!S_ISREG(st.st_mode))
        return Fail(error, NotAFileError(st));
    if (!MayWriteInPlace(st))
        return Fail(error, EACCES);
    // Two writers in place take turns; the lock is advisory, as every lock is.
    ::flock(fd.get(), LOCK_EX);
    std::string old;
    ReadAll(fd.get(), old, static_cast<std::size_t>(st.st_size));
    std::string bytes(content);
    if (!filler.empty())
        while (bytes.size() < old.size())
            bytes.append(filler.substr(0, old.size() - bytes.size()));
    const bool cut = old.size() > content.size();
    if (WriteAll(fd.get(), bytes, 0) && ::fsync(fd.get()) == 0 &&
        (!cut || (::ftruncate(fd.get(), static_cast<off_t>(content.size())) == 0 && ::fsync(fd.get()) == 0)))
        return true;
    const int why = errno;
    // The room of the old bytes is still there: putting them back cannot
    // run out of space.
    if (WriteAll(fd.get(), old, 0))
        ::ftruncate(fd.get(), static_cast<off_t>(old.size()));
    ::fsync(fd.get());
    return Fail(error, why);
}

enum class Replaced { kDone, kFailed, kWouldLoseAttributes };

// Puts a new file with `content` in the place of `target` in one rename.
Replaced ReplaceByRename(const fs::path& target, const struct stat* old, std::string_view content,
                         std::error_code& error)
{
    const fs::path folder = FolderOf(target);
    const std::string prefix = TemporaryPrefix(target.filename().string());
    fs::path temporary;
    Descriptor fd(MakeTemporary(folder, prefix, temporary));
    if (fd.get() < 0) {
        Fail(error, errno);
        return Replaced::kFailed;
    }
    if (old && !KeepsEverything(fd.get(), target, *old)) {
        ::unlink(temporary.c_str());
        return Replaced::kWouldLoseAttributes;
    }
    if (!WriteAll(fd.get(), content) || ::fsync(fd.get()) != 0 ||
        ::rename(temporary.c_str(), target.c_str()) != 0) {
        Fail(error, errno);
        ::unlink(temporary.c_str());
        return Replaced::kFailed;
    }
    fd.Close();
    // The rename itself reaches the disk with the folder.
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return Replaced::kDone;
}

} // namespace

bool ReplaceFile(const fs::path& name, std::string_view content, std::string_view filler,
                 std::error_code& error)
{
    error.clear();
    const std::optional<fs::path> target = FollowLinks(name);
    if (!target)
        return Fail(error, ELOOP);
    struct stat old {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return Fail(error, errno);
    if (exists && (!S_ISREG(old.st_mode) || ::access(target->c_str(), W_OK) != 0))
        return Fail(error, S_ISREG(old.st_mode) ? errno : NotAFileError(old));
    // The user's other names of the file stay names of the same file.
    const int folderError = FolderWriteError(FolderOf(*target));
    if (folderError == 0)
        RemoveStaleTemporaries(FolderOf(*target), TemporaryPrefix(target->filename().string()));
    if (exists && (old.st_nlink > 1 || folderError != 0))
        return WriteInPlace(*target, content, filler, error);
    if (folderError != 0)
        return Fail(error, folderError);
    switch (ReplaceByRename(*target, exists ? &old : nullptr, content, error)) {
    case Replaced::kDone:
        return true;
    case Replaced::kWouldLoseAttributes:
        return WriteInPlace(*target, content, filler, error);
    default:
        return false;
    }
}

#endif

} // namespace kelvaro
