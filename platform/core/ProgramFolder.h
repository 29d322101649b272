// The folder of the running program, for what is installed beside it.
#pragma once

#include <filesystem>

namespace kelvaro {

// The folder that holds the running program's executable; empty when the
// system does not tell.
std::filesystem::path ProgramFolder();

} // namespace kelvaro
