// Replacing a file's whole content in one step, as the settings file is
// written: the new content goes to a temporary beside the file and is renamed
// over it, so that a reader, a second instance or a crash sees the old file or
// the new one, never a mixture and never a part.
//
// A temporary is named "." + the file's name + ".writing-" + six letters or
// digits, a name no user gives a file of their own. The writer holds a lock on
// it until the rename, so the temporaries of a write that was killed are told
// from those of a write in progress and removed by the next write.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

// Where a chain of symbolic links starting at `name` ends (`name` itself when
// it is no link); the end need not exist. Nothing for a loop or a chain longer
// than the system would follow.
std::optional<std::filesystem::path> FollowLinks(const std::filesystem::path& name);

// True when this process may put a new `name` in place (after its links): the
// folder it ends in is writable, and so is the file when it exists. A folder
// without any write permission bit counts as read-only even for the superuser,
// who could write there all the same.
bool MayReplaceFile(const std::filesystem::path& name);

// Replaces the content of `name` (the file at the end of its links; created
// when missing and its folder exists) with `content` in one rename. An
// existing file keeps its mode, and its owner where the process may give it
// away. False, with the old file as it was and no temporary left, when
// anything fails. Temporaries of earlier writes that were killed are removed.
bool ReplaceFile(const std::filesystem::path& name, std::string_view content);

// The start of the names of the temporaries made for a file named `fileName`.
std::string TemporaryPrefix(const std::string& fileName);

} // namespace kelvaro
