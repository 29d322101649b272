// Replacing a file's whole content in one step, as the settings file is
// written: the new content goes to a temporary beside the file and is renamed
// over it, so that a reader, a second instance or a crash sees the old file or
// the new one, never a mixture and never a part.
//
// A temporary is named "." + the file's name + ".writing-" + six letters or
// digits, a name no user gives a file of their own. The writer holds a lock on
// it until the rename, so the temporaries of a write that was killed are told
// from those of a write in progress and removed by the next write.
//
// The replacement is a new file: it gets the old one's mode, owner, group,
// access control list and extended attributes before it takes the old one's
// place. Where that would lose something of the old file, the file is written
// in place instead: a file with more than one name (a hard link), one whose
// owner, group or attributes the process cannot give the new file, and one the
// process may write in a folder it may not. An in-place write first reserves
// the room the new content needs, so a full disk stops it before any byte
// changes; then one write puts the new content over the old, followed, where
// it is shorter, by the caller's filler up to the old length; the file is then
// cut to the new length. A write killed before the cut leaves the new content
// and filler, which the caller chose to read as the new content.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvaro {

// Where a chain of symbolic links starting at `name` ends (`name` itself when
// it is no link); the end need not exist. Nothing for a loop or a chain longer
// than the system would follow.
std::optional<std::filesystem::path> FollowLinks(const std::filesystem::path& name);

// True when this process may write `name` (after its links): the folder it
// ends in is writable, and so is the file when it exists; or the file exists
// and may be written in place. A folder without any write permission bit
// counts as read-only even for the superuser, who could write there all the
// same, and so does a file without one in such a folder.
bool MayReplaceFile(const std::filesystem::path& name);

// Replaces the content of `name` (the file at the end of its links; created
// when missing and its folder exists) with `content` in one rename, or in
// place as the contract above says. False, with the old file as it was and no
// temporary left, when anything fails; `error` then says why: the system's
// error, std::errc::too_many_symbolic_link_levels for a loop of links,
// std::errc::is_a_directory for a folder and std::errc::not_supported for
// anything else that is not a regular file. Temporaries of earlier writes that
// were killed are removed. `filler` is bytes that may follow the content any
// number of times, and be cut anywhere, without changing what it means.
bool ReplaceFile(const std::filesystem::path& name, std::string_view content, std::string_view filler,
                 std::error_code& error);
bool ReplaceFile(const std::filesystem::path& name, std::string_view content);

// Why a write failed, as a sentence for the user ("The disk is full.").
std::string WriteFailureReason(const std::error_code& error);

// The start of the names of the temporaries made for a file named `fileName`.
std::string TemporaryPrefix(const std::string& fileName);

} // namespace kelvaro
