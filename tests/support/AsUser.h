// Running permission cases as an unprivileged user. The superuser may read
// and write any file, so a case about a file the user may not write checks
// nothing when the tests run as root, as they do in CI: there the test
// program runs itself again, those cases only, as the user "nobody" through
// setpriv (util-linux), and takes that run's result as its own. POSIX only.
#pragma once

#include <string>
#include <vector>

namespace kelvaro::testing {

// True when the process may read and write anything: the superuser.
bool Privileged();

// Runs this program again as "nobody" (group "nogroup", no other groups)
// with `arguments`, in the same folder and environment. Returns the exit
// status (-1 when it could not be run) and puts everything it printed into
// `output`.
int RunAsUnprivilegedUser(const std::vector<std::string>& arguments, std::string& output);

// Runs the QtTest functions `functions` of this program as "nobody"; true
// when all `passed` cases (initTestCase and cleanupTestCase included) passed
// and none failed or was skipped. `output` holds what the run printed.
bool QtCasesPassAsUnprivilegedUser(const std::vector<std::string>& functions, int passed,
                                   std::string& output);

} // namespace kelvaro::testing
