// TGetRuler: the cusp question. On a day where two sun signs meet it asks
// which of them applies. It is created for one question and destroyed after
// it; the global GetRuler refers to it while it exists.
#pragma once

#include <QDialog>

#include "ui_GetRPDlg.h"

namespace kelvaro {

// Its parts are the layout's: RadioGroup1 with the items Item0 and Item1, and
// the close button BitBtn1.
class TGetRuler : public QDialog, public Ui::TGetRuler {
    Q_OBJECT
public:
    explicit TGetRuler(QWidget* parent = nullptr);
    ~TGetRuler() override;

    // Replaces the two items of RadioGroup1 and selects the first.
    void SetSigns(const QString& first, const QString& second);
    // The selected item: 0 for the first sign, 1 for the second.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString ItemText(int index) const;

    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TGetRuler* GetRuler;

} // namespace kelvaro
