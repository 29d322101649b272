/*
 * Writes three single-colour bitmaps into a folder and stops at the first that fails; the
 * temporary folder does this while it is constructed and keeps the outcome.
 */
#include "tests/support/CardPictures.h"

#include <QDir>
#include <QImage>

namespace kelvaro::test {

bool WriteFilledBitmap(const QString& file, QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    return image.save(file, "BMP");
}

bool WriteCardPictures(const QString& folder)
{
    const QDir dir(folder);
    return WriteFilledBitmap(dir.filePath(QStringLiteral("6D.bmp")), QSize(71, 96), Qt::red) &&
           WriteFilledBitmap(dir.filePath(QStringLiteral("6D@2x.bmp")), QSize(142, 192), Qt::green) &&
           WriteFilledBitmap(dir.filePath(QStringLiteral("7D.bmp")), QSize(71, 96), Qt::blue);
}

// isValid() comes first, so nothing is written without a folder.
CardPictureFolder::CardPictureFolder() : ready_(isValid() && WriteCardPictures(path())) {}

} // namespace kelvaro::test
