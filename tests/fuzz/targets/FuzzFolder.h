// A folder of a fuzzer's own for the files it writes, removed when the
// process ends.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace kelvaro::fuzz {

inline std::filesystem::path& Folder()
{
    static std::filesystem::path folder;
    return folder;
}

// Makes the folder, its name beginning with `prefix`, in the temporary folder.
inline const std::filesystem::path& MakeFolder(const char* prefix)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "fuzzer: cannot make a working folder\n");
        std::abort();
    }
    Folder() = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    });
    return Folder();
}

// Writes the file `path` with exactly the bytes given.
inline void WriteFile(const std::filesystem::path& path, const void* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::fprintf(stderr, "fuzzer: cannot write %s\n", path.c_str());
        std::abort();
    }
}

} // namespace kelvaro::fuzz
