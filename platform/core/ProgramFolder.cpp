#include "platform/core/ProgramFolder.h"

#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace kelvaro {

std::filesystem::path ProgramFolder()
{
#if defined(_WIN32)
    // The name may be longer than MAX_PATH; a full buffer means it was cut.
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size())
            return std::filesystem::path(std::wstring(name.data(), length)).parent_path();
        if (name.size() >= 32768) // the longest path Windows has
            return {};
        name.resize(name.size() * 2);
    }
#else
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program.parent_path();
#endif
}

} // namespace kelvaro
