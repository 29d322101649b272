#include "info/Unit4.h"

#include "platform/core/Errors.h"
#include "platform/qt/BoundedFile.h"
#include "platform/qt/ErrorBox.h"
#include "platform/qt/WindowPlacement.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>

namespace kelvaro {

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    UseDialogFrame(this);
    Image1->installEventFilter(this);
    connect(Image1, &TImage::clicked, this, &TForm4::Image1Click);
    Image1->setAccessibleName(tr("Screen shot"));
    Image1->setAccessibleDescription(tr("Click to close"));
    setFixedSize(size());
}

TForm4::~TForm4() = default;

void TForm4::SetOuterSize(int width, int height)
{
    outerSize_ = QSize(width, height);
    ApplyOuterSize();
}

// The outer size asked for where the screen has room for it; else the
// screen's available area, in which the picture scrolls over the client area
// the window would have had.
void TForm4::ApplyOuterSize()
{
    if (!outerSize_.isValid())
        return;
    const QMargins frame = FrameMargins(this);
    const QSize client = ClientSizeForOuter(outerSize_, frame);
    QSize fitted = client;
    if (const QScreen* shownOn = screen())
        fitted = client.boundedTo(ClientSizeForOuter(shownOn->availableGeometry().size(), frame));
    // Sizes are set only when they change: a window on the screen tells the
    // window manager of each new limit.
    if (const QSize scrolled = fitted == client ? QSize(0, 0) : client; Image1->minimumSize() != scrolled)
        Image1->setMinimumSize(scrolled);
    if (minimumSize() != fitted || maximumSize() != fitted)
        setFixedSize(fitted);
}

void TForm4::NamePicture(const QString& program)
{
    Image1->setAccessibleName(tr("Screen shot of %1").arg(program));
}

void TForm4::LoadPicture(const QString& fileName)
{
    const QString shownName = QDir::toNativeSeparators(fileName);
    QByteArray data = ReadDataFile(fileName, FileLimit::kScreenshot);
    QBuffer file(&data);
    QImageReader reader(&file, "jpeg");
    // Qt decodes no picture that would take more memory than its allocation
    // limit, and then gives only a general reason.
    const QSize size = reader.size();
    if (size.isValid() && reader.allocationLimit() > 0 &&
        qint64(size.width()) * size.height() * 4 > qint64(reader.allocationLimit()) << 20)
        throw EDataError(tr("The picture %1 is too large to show: it is %2 × %3 pixels")
                             .arg(shownName, QString::number(size.width()), QString::number(size.height()))
                             .toStdString());
    const QImage picture = reader.read();
    if (picture.isNull())
        throw EDataError(tr("The picture %1 is not a readable JPEG image: %2")
                             .arg(shownName, reader.errorString())
                             .toStdString());
    Image1->setPixmap(QPixmap::fromImage(picture));
}

void TForm4::Image1Click()
{
    Guarded([this] { close(); });
}

bool TForm4::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to Image1: a press dragged off the picture and released outside
        // does not close the window.
        if (mouse->button() == Qt::LeftButton && Image1->rect().contains(mouse->position().toPoint())) {
            Image1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm4::showEvent(QShowEvent* event)
{
    // Sizing comes first because centring measures the window. A spontaneous show, such as a
    // restore from minimised, leaves the window where the user put it.
    ApplyOuterSize();
    if (!event->spontaneous())
        CentreOnScreen(this);
    QDialog::showEvent(event);
}

// The window manager's frame becomes known only once the window is on the
// screen; the client size is corrected then, so that the outer size holds.
void TForm4::moveEvent(QMoveEvent* event)
{
    ApplyOuterSize();
    QDialog::moveEvent(event);
}

} // namespace kelvaro
