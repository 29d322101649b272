// Paths as UTF-8 texts and back, the same on every system: on Windows a
// path's own string() would use the ANSI code page, which cannot hold every
// folder name.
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
