// Paths as texts and back, the same on every system: UTF-8 on Windows, where
// a path's own string() would use the ANSI code page, which cannot hold every
// folder name; on Linux the name's own bytes, which need not be UTF-8 (a
// folder made on another system): they come back unchanged, so a text made
// here names the same file, but a QString made of it may not (Qt reads the
// text as UTF-8; platform/qt/NativePaths.h crosses into Qt).
#pragma once

#include <filesystem>
#include <string>

namespace kelvaro {

inline std::string PathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline std::filesystem::path PathFromText(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace kelvaro
