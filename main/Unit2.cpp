#include "main/Unit2.h"

#include "platform/qt/ErrorBox.h"
#include "platform/qt/Icons.h"
#include "platform/qt/LayoutFonts.h"
#include "platform/qt/WindowPlacement.h"

#include <QShowEvent>
#include <QStyle>

namespace kelvaro {

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    SetUpLayout(*this, this);
    BitBtn1->setIcon(StandardCloseIcon(this));
    Memo1->setAccessibleName(tr("Card description"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
}

TForm2::~TForm2() = default;

void TForm2::ShowDescription(const QString& title, const std::function<QString()>& text)
{
    Label1->setText(title);
    Memo1->setPlainText(text());
    ExecModal(this);
}

void TForm2::showEvent(QShowEvent* event)
{
    // The window opens with the outer size 383 x 309 pixels, frame included,
    // and keeps a size the user gives it; it is centred whenever it is shown.
    if (!event->spontaneous()) {
        if (!sized_) {
            sized_ = true;
            ResizeToOuter(this, QSize(383, 309));
        }
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}

} // namespace kelvaro
