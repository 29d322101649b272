#include "ImageControl.h"

#include "Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>

namespace kelvaro {

TImage::TImage(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMouseTracking(true);
}

// A picture is read as a bitmap first: letting the reader guess the format
// loads every image plugin, which costs more than the picture. A file that
// is no bitmap is read as before, whatever its format.
void TImage::LoadFromFile(const QString& fileName)
{
    QImageReader bitmap(fileName, "bmp");
    bitmap.setAutoDetectImageFormat(false);
    QImage image = bitmap.read();
    if (image.isNull()) {
        QImageReader reader(fileName);
        image = reader.read();
    }
    if (image.isNull())
        throw EFOpenError("Cannot open file " +
                          QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()).toStdString());
    setPixmap(QPixmap::fromImage(image));
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    emit mouseMoved();
}

} // namespace kelvaro
