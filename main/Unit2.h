// TForm2: the card interpretation window. It shows a title and the
// description text of one card; the main window fills and shows it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace Ui {
class TForm2;
}

namespace kelvaro {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // The window's parts: the description, its title and the close button.
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TForm2> ui_;
    bool sized_ = false;
};

extern TForm2* Form2;

} // namespace kelvaro
