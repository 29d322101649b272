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

QImage TImage::ReadPicture(const QString& fileName, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1) {
        const QFileInfo info(fileName);
        const QString suffix = info.suffix();
        const QString doubleSize = suffix.isEmpty()
                                       ? fileName + QStringLiteral("@2x")
                                       : fileName.chopped(suffix.size() + 1) + QStringLiteral("@2x.") + suffix;
        QImage image = QImageReader(doubleSize).read();
        if (!image.isNull()) {
            image.setDevicePixelRatio(2);
            return image;
        }
    }
    return QImageReader(fileName).read();
}

void TImage::LoadFromFile(const QString& fileName)
{
    const QImage image = ReadPicture(fileName, devicePixelRatioF());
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
