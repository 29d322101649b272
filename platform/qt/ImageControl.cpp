#include "platform/qt/ImageControl.h"

#include "platform/qt/AccessibleControls.h"
#include "platform/qt/BitmapCheck.h"
#include "platform/qt/BoundedFile.h"
#include "platform/qt/ButtonKeys.h"

#include <QBuffer>
#include <QCoreApplication>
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

// The largest card picture: the double-size card of a high-density screen.
// Checked before the pixels are decoded, so a few bytes that declare a
// picture of gigapixels cost nothing.
constexpr QSize kLargestPicture(142, 192);

// The bitmap reader leaves the pixels that a compressed bitmap's codes skip or
// never reach as whatever memory held: it reads into a blank picture of the
// bitmap's size instead.
QImage ReadBitmap(QImageReader& reader, const QSize& size)
{
    const QImage::Format format = reader.imageFormat();
    if (format == QImage::Format_Invalid)
        return {};
    QImage image(size, format);
    image.fill(0);
    return reader.read(&image) ? image : QImage();
}

// A card picture: a bitmap, read whole within its size limit and only when it
// is a regular file, so a FIFO or a huge file cannot hang the window; a bitmap
// cut short is refused rather than shown with rows of stray memory, and one
// larger than a card before its pixels are decoded. Other formats are
// refused: a card picture is a bitmap, and the other readers (SVG above all)
// can take far more time and memory than a card is worth. A null image, with
// the reason in `why`, when the file cannot be shown.
QImage ReadCheckedPicture(const QString& fileName, QString& why)
{
    const std::optional<QByteArray> bytes = ReadBoundedFile(fileName, FileLimit::kPicture);
    if (!bytes) {
        why = WhyNotRead(fileName, FileLimit::kPicture);
        return {};
    }
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead()) {
        why = QCoreApplication::translate("kelvaro::TImage",
                                          "It is not a bitmap (BMP), the format of a card picture");
        return {};
    }
    const QSize size = reader.size();
    if (size.isValid() &&
        (size.width() > kLargestPicture.width() || size.height() > kLargestPicture.height())) {
        why = QCoreApplication::translate(
                  "kelvaro::TImage",
                  "The picture is %1\u00a0×\u00a0%2 pixels; a card picture is at most %3\u00a0×\u00a0%4")
                  .arg(size.width())
                  .arg(size.height())
                  .arg(kLargestPicture.width())
                  .arg(kLargestPicture.height());
        return {};
    }
    QImage image;
    if (size.isValid() && HoldsItsPixels(*bytes))
        image = ReadBitmap(reader, size);
    if (image.isNull())
        why = QCoreApplication::translate(
            "kelvaro::TImage", "The bitmap is damaged: it does not hold the pixels its header promises");
    return image;
}

} // namespace

QImage TImage::readPicture(const QString& fileName, qreal devicePixelRatio, QString* why)
{
    QString reason;
    if (devicePixelRatio > 1) {
        const QFileInfo info(fileName);
        const QString suffix = info.suffix();
        const QString doubleSize =
            suffix.isEmpty() ? fileName + QStringLiteral("@2x")
                             : fileName.chopped(suffix.size() + 1) + QStringLiteral("@2x.") + suffix;
        QImage image = ReadCheckedPicture(doubleSize, reason);
        if (!image.isNull()) {
            image.setDevicePixelRatio(2);
            return image;
        }
    }
    QImage image = ReadCheckedPicture(fileName, reason);
    if (why)
        *why = image.isNull() ? reason : QString();
    return image;
}

void TImage::loadFromFile(const QString& fileName)
{
    QString why;
    const QImage image = readPicture(fileName, devicePixelRatioF(), &why);
    if (image.isNull())
        ThrowCannotOpen(fileName, why);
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
