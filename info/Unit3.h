// TForm3: the programs information window.
#pragma once

#include <QDialog>

namespace kelvaro {

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // The openers of the main window: the catalogue with the program list, and
    // the about page without it. Each shows the window modally.
    void OpenCatalogue();
    void OpenAbout();
};

extern TForm3* Form3;

} // namespace kelvaro
