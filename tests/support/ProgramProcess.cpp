/*
 * Reads a process's signal state and copies a folder tree, each reporting failure as false.
 */
#include "tests/support/ProgramProcess.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <csignal>

namespace kelvaro::test {

bool CatchesTerm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // SigCgt is a hexadecimal mask with signal n at bit n - 1: SIGTERM, 15, is 0x4000.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

bool CopyDataFolder(const QString& from, const QString& to)
{
    const QDir folder(from);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = folder.relativeFilePath(file);
        // The relative path is compared, so a file of this name in a subfolder is still copied.
        if (relative == QStringLiteral("Kelvaro.ini"))
            continue;
        const QString copy = to + QLatin1Char('/') + relative;
        // QFile::copy does not overwrite, so a file already at the target returns false.
        if (!QDir().mkpath(QFileInfo(copy).path()) || !QFile::copy(file, copy))
            return false;
    }
    return true;
}

} // namespace kelvaro::test
