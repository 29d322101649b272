/*
 * Builds a throwaway data directory with small pages and pictures and points the program at it, so
 * that a test can damage or remove files freely. The constructor makes the two subfolders first,
 * because the writers open files but create no folders. Pages pass through WritePage to
 * WriteBytes, and paths are resolved against the one temporary directory. The screenshot table
 * serves both the writing and the later size lookup, so the two agree.
 */
#include "tests/info/InfoTestData.h"

#include "platform/qt/DataDirectory.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace kelvaro::test {

namespace {

struct Screenshot {
    const char* name;
    QSize size;
};

// clang-format off
const Screenshot kScreenshots[] = {
    {"bmps/orv1.jpg", {64, 48}},
    {"bmps/qy1.jpg", {80, 40}},
    {"bmps/brindle20.jpg", {50, 70}},
};
// clang-format on

const char* const kPages[] = {"Intro", "About", "ORV", "QY", "Brindle", "Kinloft", "Specials", "contact"};

} // namespace

InfoTestData::InfoTestData()
{
    // A failed check in here records the failure and leaves the constructor early.
    QVERIFY(dir_.isValid());
    QDir(dir_.path()).mkpath(QStringLiteral("Texts"));
    QDir(dir_.path()).mkpath(QStringLiteral("bmps"));
    for (const char* page : kPages)
        WritePage(QStringLiteral("Texts/%1.rtf").arg(QLatin1String(page)),
                  QStringLiteral("Page %1").arg(QLatin1String(page)));
    for (const Screenshot& shot : kScreenshots)
        WriteJpeg(QLatin1String(shot.name), shot.size, Qt::red, Qt::blue);
    SetDataDirectory(dir_.path() + QLatin1Char('/'));
}

QString InfoTestData::Path(const QString& relativeName) const
{
    return dir_.path() + QLatin1Char('/') + relativeName;
}

void InfoTestData::WritePage(const QString& relativeName, const QString& rtfBody) const
{
    // The body is inserted as RTF source, so control words in it take effect.
    WriteBytes(relativeName, QStringLiteral("{\\rtf1\\ansi\\deff0 %1}").arg(rtfBody).toLatin1());
}

void InfoTestData::WriteBytes(const QString& relativeName, const QByteArray& bytes) const
{
    QFile file(Path(relativeName));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

void InfoTestData::WriteJpeg(const QString& relativeName, QSize size, QColor left, QColor right) const
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, size.width() / 2, size.height(), left);
    // The right half takes the remainder: a width of 5 is split into 2 and 3.
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), right);
    painter.end();
    QVERIFY(picture.save(Path(relativeName), "JPEG", 95));
}

void InfoTestData::Remove(const QString& relativeName) const
{
    QVERIFY(QFile::remove(Path(relativeName)));
}

QSize InfoTestData::ScreenshotSize(const QString& relativeName)
{
    for (const Screenshot& shot : kScreenshots)
        if (relativeName == QLatin1String(shot.name))
            return shot.size;
    // An unknown name gives an invalid size.
    return {};
}

} // namespace kelvaro::test
