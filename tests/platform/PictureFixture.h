// Card pictures of one colour each for the picture tests: 6D.bmp red with its
// double-size 6D@2x.bmp green, and 7D.bmp blue with no double-size file.
#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QSize>
#include <QString>

inline bool WriteFilledBitmap(const QString& file, QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    return image.save(file, "BMP");
}

inline bool WriteCardPictures(const QString& folder)
{
    const QDir dir(folder);
    return WriteFilledBitmap(dir.filePath(QStringLiteral("6D.bmp")), QSize(71, 96), Qt::red) &&
           WriteFilledBitmap(dir.filePath(QStringLiteral("6D@2x.bmp")), QSize(142, 192), Qt::green) &&
           WriteFilledBitmap(dir.filePath(QStringLiteral("7D.bmp")), QSize(71, 96), Qt::blue);
}
