// TForm3: the programs information window. Opened by the main window as a
// catalogue with the program list, or as the about page without it; shown
// modally and keeping its page, selection and price between showings.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QButtonGroup;

namespace Ui {
class TForm3;
}

namespace kelvaro {

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // The openers of the main window: the catalogue with the program list, and
    // the about page without it. Each shows the window modally.
    void OpenCatalogue();
    void OpenAbout();

    // The selected item of the program list, -1 for none. Selecting an item
    // runs RadioGroup1Click as a choice by the user does; -1 clears the
    // selection without it.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;

    // Runs the printer choice on the printer and tells whether the user
    // confirmed it. By default the platform's print dialog, shown modally.
    using PrintDialogRunner = std::function<bool(QPrinter& printer)>;
    void SetPrintDialog(PrintDialogRunner runner); // empty: the print dialog

    void RadioGroup1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    QLabel* Label1 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPrice(const QString& price);
    static int ArrowTarget(int from, int key);
    void LoadPage(const QString& relativeName);
    void LoadPageIfExists(const QString& relativeName);
    bool RunPrintDialog(QPrinter& printer);
    // The file that printing to a file suggests.
    QString PrintFileName() const;

    std::unique_ptr<Ui::TForm3> ui_;
    QButtonGroup* items_ = nullptr;
    PrintDialogRunner printDialog_;
};

extern TForm3* Form3;

} // namespace kelvaro
