/*
 * Builds a shell command that starts the running executable again through setpriv, collects its
 * output over a pipe, and judges QtTest runs by exit status and totals line together.
 */
#include "tests/support/AsUser.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvaro::testing {

namespace {

// The text between single quotes for the shell.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    // A single quote can't be escaped inside single quotes, so each one closes the string, adds \'
    // and reopens it: it's becomes 'it'\''s'.
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

bool Privileged()
{
    return ::geteuid() == 0;
}

int RunAsUnprivilegedUser(const std::vector<std::string>& arguments, std::string& output)
{
    std::error_code ec;
    // Resolved here because within the command /proc/self would mean the shell or setpriv, not
    // this program.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return -1;
    std::string command = "setpriv --reuid=nobody --regid=nogroup --clear-groups -- " + Quoted(self.string());
    for (const std::string& argument : arguments)
        command += " " + Quoted(argument);
    // popen reads standard output only, so errors are joined to it.
    command += " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    std::array<char, 4096> buffer{};
    output.clear();
    // Reads to the end before pclose, so the child never blocks on a full pipe.
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool QtCasesPassAsUnprivilegedUser(const std::vector<std::string>& functions, int passed, std::string& output)
{
    // The run comes first, as it fills `output` for the search.
    return RunAsUnprivilegedUser(functions, output) == 0 &&
           output.find("Totals: " + std::to_string(passed) + " passed, 0 failed, 0 skipped") !=
               std::string::npos;
}

} // namespace kelvaro::testing
