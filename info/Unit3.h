// TForm3: the programs information window. Opened by the main window as a
// catalogue with the program list, or as the about page without it; shown
// modally and keeping its page, selection and price between showings. It
// shows a program's screenshot in the viewer it is given, through what the
// viewer offers.
#pragma once

#include <QDialog>
#include <functional>

#include "ui_Unit3.h"

class QPrinter;
class QButtonGroup;

namespace kelvaro {

class TForm4;

// The window's parts are the layout's, reachable by their names (Label1,
// RichEdit1, RadioGroup1 with its items, BitBtn1 to BitBtn3), and the about
// page's notice of the program's version, licence and credits (AboutNotice),
// which shows in the list's place while the about page is open.
class TForm3 : public QDialog, public Ui::TForm3 {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // The openers of the main window: the catalogue with the program list, and
    // the about page without it. Each shows the window modally.
    void OpenCatalogue();
    void OpenAbout();

    // The screenshot viewer BitBtn2 opens, given by the program's start
    // (TProgramWindows); without one the button does nothing.
    void SetScreenshotViewer(TForm4* viewer) { viewer_ = viewer; }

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

    QButtonGroup* items_ = nullptr;
    TForm4* viewer_ = nullptr;
    PrintDialogRunner printDialog_;
};

extern TForm3* Form3;

} // namespace kelvaro
