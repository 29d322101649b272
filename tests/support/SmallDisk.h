// A disk that is really full or really read-only, for the cases of what a
// write does there: a small tmpfs mounted in a mount namespace of a child
// process (root's own, or that of a user namespace for another user), so
// that nothing outside the child sees it. Linux only.
#pragma once

#include <filesystem>
#include <functional>

namespace kelvaro::testing {

// The exit status OnSmallDisk gives when no mount namespace can be made.
inline constexpr int kNoSmallDisk = 77;

// Runs `cases` in a child process in which the existing folder `folder` is a
// new, empty tmpfs of `size` ("64k"). Returns what `cases` returned (0 when
// every case held, else the number of the failed one), kNoSmallDisk, or -1
// when the child ended otherwise.
int OnSmallDisk(const std::filesystem::path& folder, const char* size, const std::function<int()>& cases);

// Fills the small disk `folder` with a file named "fill" until no byte more fits.
void FillDisk(const std::filesystem::path& folder);

// Makes the small disk `folder` read-only; false when it cannot.
bool MakeReadOnly(const std::filesystem::path& folder);

// Runs `body` with writes past `bytes` of a file failing (EFBIG) as on a full
// disk, through the process's file size limit; false when the limit cannot
// be set.
bool WithFileSizeLimit(long bytes, const std::function<void()>& body);

} // namespace kelvaro::testing
