// The reading tool kelvaro-reading: its arguments in, a reading or a usage
// out. A library of its own so that the program, the tests' seam of the
// installed data folder and the fuzzer run the one tool, the fuzzer many
// times in one process.
#pragma once

namespace kelvaro {

// Runs the tool on the command line `argv` (the tool's name first): prints
// the reading, the help or the version on standard output and anything else
// on standard error, and returns the exit status: 0 with a reading, the help
// or the version, 1 when no reading can be made, 2 with the usage. Nothing is thrown. It enters
// the folder the data is read from as the current working directory, which
// it leaves so.
int RunReadingTool(int argc, char** argv);

} // namespace kelvaro
