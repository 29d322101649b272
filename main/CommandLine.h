// The program's command line, read before the application object is made, so
// that it answers without a display: "--help" and "--version" print and end
// the start, an option the program and Qt do not take ends it with the usage
// (status 2), arguments that are no options (a file "Open with" passes) are
// ignored with one line on standard error, and a start with no display to
// open ends with one line naming what is missing (status 1) instead of Qt's
// abort.
#pragma once

#include <optional>

namespace kelvaro {

// The exit status when the command line ends the start here, after its answer
// is printed; nothing when the windows are to be made.
std::optional<int> AnswerCommandLine(int argc, char** argv);

// Held around the making of the application object: a platform that cannot
// open its display ends the program with "kelvaro: cannot open a display: ..."
// and status 1, where Qt would print its advice and abort. Messages the
// making prints are held back and passed on, in order, when it succeeds.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

} // namespace kelvaro
