/*
 * Makes disk writes fail for real. OnSmallDisk forks, and the child mounts the tmpfs and runs the
 * cases, which can call FillDisk or MakeReadOnly on it. WithFileSizeLimit needs no mount and works
 * in the calling process.
 */
#include "tests/support/SmallDisk.h"

#include <csignal>
#include <fstream>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvaro::testing {

namespace {

// A mount namespace of the process's own: root's, or one of a user
// namespace in which the process is root.
bool OwnMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return true;
    // Read before unshare, as the new user namespace shows unmapped ids until the maps are
    // written.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    // Without privilege the kernel refuses gid_map until setgroups is denied.
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    return true;
}

} // namespace

int OnSmallDisk(const std::filesystem::path& folder, const char* size, const std::function<int()>& cases)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // Private propagation comes first, or the tmpfs could show in the parent's namespace.
        if (!OwnMountNamespace() || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::string(size)).c_str()) != 0)
            ::_exit(kNoSmallDisk);
        ::_exit(cases());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void FillDisk(const std::filesystem::path& folder)
{
    std::ofstream fill(folder / "fill", std::ios::binary);
    const std::string block(4096, 'x');
    // Flushing each block lets the first failed write end the loop.
    while (fill << block << std::flush) {
    }
}

bool MakeReadOnly(const std::filesystem::path& folder)
{
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool WithFileSizeLimit(long bytes, const std::function<void()>& body)
{
    rlimit old{};
    if (::getrlimit(RLIMIT_FSIZE, &old) != 0)
        return false;
    rlimit small = old;
    // Only the soft limit drops, so the old one can be set again without privilege.
    small.rlim_cur = static_cast<rlim_t>(bytes);
    // Ignored because the signal's default action would end the process before a write could
    // return EFBIG.
    const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
        ::signal(SIGXFSZ, oldSignal);
        return false;
    }
    body();
    const bool restored = ::setrlimit(RLIMIT_FSIZE, &old) == 0;
    ::signal(SIGXFSZ, oldSignal);
    return restored;
}

} // namespace kelvaro::testing
