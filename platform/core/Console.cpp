/*
 * Reads the arguments as UTF-8 and readies standard output and error for UTF-8 bytes. On Windows
 * the arguments come from the system's wide command line, and the console's former code page stays
 * in a file-level variable for an exit handler; elsewhere argv is copied as it stands.
 */
#include "platform/core/Console.h"

#if defined(_WIN32)
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// CommandLineToArgvW
#include <shellapi.h>
#endif

namespace kelvaro {

#if defined(_WIN32)

namespace {

std::string Utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The size counts the terminating zero, so 1 means an empty text and 0 a failed conversion.
    if (size <= 1)
        return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back(); // the terminating zero
    return out;
}

UINT consoleCodePage = 0;

void RestoreConsoleCodePage()
{
    SetConsoleOutputCP(consoleCodePage);
}

} // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    if (!wide) {
        for (int i = 1; i < argc; ++i)
            args.emplace_back(argv[i]);
        return args;
    }
    for (int i = 1; i < count; ++i)
        args.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return args;
}

void UseUtf8Console()
{
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The console's code page belongs to the window the program was started
    // in: it is given back at the end.
    const UINT current = GetConsoleOutputCP();
    if (current != 0 && current != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        // Saved after the switch has succeeded, so the handler never restores a page that was not
        // changed.
        consoleCodePage = current;
        std::atexit(RestoreConsoleCodePage);
    }
}

#else

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    // With argc 0 both ends are argv itself, which gives an empty list.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

void UseUtf8Console() {}

#endif

} // namespace kelvaro
