// TForm2: the card interpretation window. It shows a title and the
// description text of one card; the main window asks it to, and no other
// code writes its controls.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "ui_Unit2.h"

namespace kelvaro {

// The window's parts are the layout's: the description Memo1, its title
// Label1 and the close button BitBtn1.
class TForm2 : public QDialog, public Ui::TForm2 {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Puts `title` into Label1, then the text `text` reads into Memo1, and
    // shows the window modally until it is closed. An error that `text`
    // raises (a description file that cannot be read) reaches the caller:
    // the window then does not open and Memo1 keeps its text, while the
    // title stays changed.
    void ShowDescription(const QString& title, const std::function<QString()>& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool sized_ = false;
};

extern TForm2* Form2;

} // namespace kelvaro
