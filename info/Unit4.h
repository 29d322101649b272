// TForm4: the screenshot viewer.
#pragma once

#include <QDialog>

namespace kelvaro {

class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
};

extern TForm4* Form4;

} // namespace kelvaro
