/*
 * Offers two sign names in a small fixed-size dialog; SetSigns fills them and resets the choice,
 * the button accepts, and ItemIndex reports the result.
 */
#include "engine/GetRPDlg.h"

#include "platform/qt/Icons.h"
#include "platform/qt/WindowPlacement.h"

#include <QShowEvent>

namespace kelvaro {

TGetRuler* GetRuler = nullptr;

TGetRuler::TGetRuler(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setupUi(this);
    QFont dialogFont = font();
    dialogFont.setPixelSize(11);
    setFont(dialogFont);
    setFixedSize(154, 95);
    BitBtn1->setIcon(StandardCloseIcon(this));
    connect(BitBtn1, &QPushButton::clicked, this, &TGetRuler::BitBtn1Click);
    GetRuler = this;
}

TGetRuler::~TGetRuler()
{
    // A later dialog may have replaced the global pointer, so only the one it names clears it.
    if (GetRuler == this)
        GetRuler = nullptr;
}

void TGetRuler::SetSigns(const QString& first, const QString& second)
{
    Item0->setText(first);
    Item1->setText(second);
    SetItemIndex(0);
}

int TGetRuler::ItemIndex() const
{
    if (Item0->isChecked())
        return 0;
    // With neither item checked, the first sign counts as chosen.
    return Item1->isChecked() ? 1 : 0;
}

void TGetRuler::SetItemIndex(int index)
{
    (index == 0 ? Item0 : Item1)->setChecked(true);
}

QString TGetRuler::ItemText(int index) const
{
    return (index == 0 ? Item0 : Item1)->text();
}

void TGetRuler::BitBtn1Click()
{
    accept();
}

// Centred on the screen, frame included.
void TGetRuler::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, as on restoring a minimised window; centring
    // then would undo a user's move.
    if (!event->spontaneous())
        CentreOnScreen(this);
    QDialog::showEvent(event);
}

} // namespace kelvaro
