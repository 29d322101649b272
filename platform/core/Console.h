// What a command-line tool needs to read its arguments and write its output
// in UTF-8 on every system.
#pragma once

#include <string>
#include <vector>

namespace kelvaro {

// The program's arguments after its name, in UTF-8. On Windows they are read
// from the system's own UTF-16 command line, since `argv` holds them in the
// ANSI code page there.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Standard output and error pass their bytes unchanged, lines ending in LF
// alone as on Linux, and a Windows console shows them as UTF-8 until the
// program ends.
void UseUtf8Console();

} // namespace kelvaro
