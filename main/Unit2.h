// TForm2: the card interpretation window. It shows a title and the
// description text of one card; the main window fills and shows it.
#pragma once

#include <QDialog>

#include "ui_Unit2.h"

namespace kelvaro {

// The window's parts are the layout's: the description Memo1, its title
// Label1 and the close button BitBtn1.
class TForm2 : public QDialog, public Ui::TForm2 {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool sized_ = false;
};

extern TForm2* Form2;

} // namespace kelvaro
