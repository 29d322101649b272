#include "ImageControl.h"

#include "BitmapCheck.h"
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

void TImage::LoadFromFile(const QString& fileName)
{
    QImageReader reader(fileName);
    const QImage image = HoldsItsPixels(fileName) ? reader.read() : QImage();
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
