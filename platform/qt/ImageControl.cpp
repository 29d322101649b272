#include "platform/qt/ImageControl.h"

#include "platform/qt/AccessibleControls.h"
#include "platform/qt/BitmapCheck.h"
#include "platform/qt/BoundedFile.h"
#include "platform/qt/ButtonKeys.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kelvaro {

TImage::TImage(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    InstallAccessibleControls();
}

namespace {

// The bitmap reader leaves the pixels that a compressed bitmap's codes skip or
// never reach as whatever memory held: it reads into a blank picture of the
// bitmap's size instead, when that is within the reader's allocation limit.
QImage ReadBitmap(QImageReader& reader)
{
    QImage image;
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (size.isValid() && format != QImage::Format_Invalid) {
        const qint64 rowBytes =
            (qint64(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
        const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
        if (limit == 0 || rowBytes * size.height() <= limit) {
            image = QImage(size, format);
            image.fill(0);
        }
    }
    return reader.read(&image) ? image : QImage();
}

// A picture file read whole, within its size limit and only when it is a
// regular file, so a FIFO or a huge file cannot hang the window; a bitmap cut
// short is refused rather than shown with rows of stray memory.
QImage ReadCheckedPicture(const QString& fileName)
{
    const std::optional<QByteArray> bytes = ReadBoundedFile(fileName, FileLimit::kPicture);
    if (!bytes || !HoldsItsPixels(*bytes))
        return {};
    // Read as a bitmap first: letting the reader guess the format loads every
    // image plugin, which costs more than the picture. A file that is no
    // bitmap is read as before, whatever its format.
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader bitmap(&buffer, "bmp");
    bitmap.setAutoDetectImageFormat(false);
    if (QImage image = ReadBitmap(bitmap); !image.isNull())
        return image;
    buffer.seek(0);
    QImageReader reader(&buffer);
    return reader.read();
}

} // namespace

QImage TImage::readPicture(const QString& fileName, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1) {
        const QFileInfo info(fileName);
        const QString suffix = info.suffix();
        const QString doubleSize =
            suffix.isEmpty() ? fileName + QStringLiteral("@2x")
                             : fileName.chopped(suffix.size() + 1) + QStringLiteral("@2x.") + suffix;
        QImage image = ReadCheckedPicture(doubleSize);
        if (!image.isNull()) {
            image.setDevicePixelRatio(2);
            return image;
        }
    }
    return ReadCheckedPicture(fileName);
}

void TImage::loadFromFile(const QString& fileName)
{
    const QImage image = readPicture(fileName, devicePixelRatioF());
    if (image.isNull())
        ThrowCannotOpen(fileName);
    setPixmap(QPixmap::fromImage(image));
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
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

void TImage::click()
{
    if (isEnabled())
        emit clicked();
}

void TImage::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterKey(*event) || (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier)) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TImage::focusInEvent(QFocusEvent* event)
{
    focusFrame_.FocusIn(*this, *event);
    QLabel::focusInEvent(event);
    if (TFocusFrame::ByTab(*this, *event))
        emit keyboardFocused();
}

void TImage::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    focusFrame_.Paint(*this);
}

} // namespace kelvaro
