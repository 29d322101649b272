// The program run as a process of its own, for what only a whole start can
// show: its exit status, what it writes on standard error.
#pragma once

#include <QString>
#include <QtGlobal>

namespace kelvaro::test {

// True once process `pid` catches SIGTERM (its /proc status tells): from then
// on SIGTERM ends it the program's way, not the system's.
bool CatchesTerm(qint64 pid);

// Copies the data folder `from` to `to`, but its settings file, for a start
// that may write there. False when a file could not be copied.
bool CopyDataFolder(const QString& from, const QString& to);

} // namespace kelvaro::test
