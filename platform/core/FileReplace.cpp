#include "platform/core/FileReplace.h"

#include "platform/core/PathText.h"

#include <algorithm>
#include <cerrno>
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

bool WritableFolder(const fs::path& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    return ::geteuid() != 0 || (st.st_mode & 0222) != 0;
}

bool WriteAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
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

#if defined(_WIN32)

bool MayReplaceFile(const fs::path& name)
{
    const std::optional<fs::path> target = ReplaceableTarget(name);
    return target && WritableFolder(FolderOf(*target));
}

bool ReplaceFile(const fs::path& name, std::string_view content)
{
    const std::optional<fs::path> target = ReplaceableTarget(name);
    if (!target)
        return false;
    const fs::path folder = FolderOf(*target);
    const std::string prefix = TemporaryPrefix(PathText(target->filename()));
    RemoveStaleTemporaries(folder, prefix);
    fs::path temporary;
    const HANDLE file = MakeTemporary(folder, prefix, temporary);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool written = WriteAll(file, content) && ::FlushFileBuffers(file);
    ::CloseHandle(file);
    if (!written || !::MoveFileExW(temporary.c_str(), target->c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

#else

bool MayReplaceFile(const fs::path& name)
{
    const std::optional<fs::path> target = FollowLinks(name);
    if (!target)
        return false;
    const fs::path folder = FolderOf(*target);
    if (!WritableFolder(folder))
        return false;
    struct stat st {};
    if (::stat(target->c_str(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && ::access(target->c_str(), W_OK) == 0;
}

bool ReplaceFile(const fs::path& name, std::string_view content)
{
    const std::optional<fs::path> target = FollowLinks(name);
    if (!target)
        return false;
    const fs::path folder = FolderOf(*target);
    struct stat old {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || ::access(target->c_str(), W_OK) != 0))
        return false;
    if (!exists && errno != ENOENT)
        return false;

    const std::string prefix = TemporaryPrefix(target->filename().string());
    RemoveStaleTemporaries(folder, prefix);
    fs::path temporary;
    Descriptor fd(MakeTemporary(folder, prefix, temporary));
    if (fd.get() < 0)
        return false;
    bool written = true;
    if (exists) {
        // The owner where the process may give the file away, else the group
        // where it may; the mode always.
        const bool owned = ::fchown(fd.get(), old.st_uid, old.st_gid) == 0 ||
                           ::fchown(fd.get(), static_cast<uid_t>(-1), old.st_gid) == 0;
        (void)owned;
        written = ::fchmod(fd.get(), old.st_mode & 07777) == 0;
    }
    written = written && WriteAll(fd.get(), content) && ::fsync(fd.get()) == 0 &&
              ::rename(temporary.c_str(), target->c_str()) == 0;
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    fd.Close();
    // The rename itself reaches the disk with the folder.
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return true;
}

#endif

} // namespace kelvaro
