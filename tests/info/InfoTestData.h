// A data directory of its own for each test: every page of the information
// window and the three screenshots, small and made on the spot.
#pragma once

#include "tests/support/ShowRecorder.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kelvaro::test {

class InfoTestData {
public:
    // Writes every page as a one-line page "Page <name>" and every screenshot,
    // and makes the directory the program's data directory.
    InfoTestData();

    QString Path(const QString& relativeName) const;
    void WritePage(const QString& relativeName, const QString& rtfBody) const;
    void WriteBytes(const QString& relativeName, const QByteArray& bytes) const;
    // A picture whose left half and right half have the two colours.
    void WriteJpeg(const QString& relativeName, QSize size, QColor left, QColor right) const;
    void Remove(const QString& relativeName) const;

    // The size of each program's screenshot as written.
    static QSize ScreenshotSize(const QString& relativeName);

private:
    QTemporaryDir dir_;
};

} // namespace kelvaro::test
