// TForm4: the screenshot viewer. The information window sizes it, loads a
// screenshot into it and shows it modally; a click on the picture closes it.
#pragma once

#include <QDialog>
#include <QSize>
#include <memory>

#include "platform/qt/ImageControl.h"

namespace Ui {
class TForm4;
}

namespace kelvaro {

class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    // Sets the window's outer size, frame included.
    void SetOuterSize(int width, int height);

    // Loads a JPEG picture into Image1. A file that cannot be opened, is not
    // a regular file or is larger than a screenshot can be raises EFOpenError,
    // one that does not decode raises EDataError; Image1 then keeps its picture.
    void LoadPicture(const QString& fileName);

    // Names the picture for screen readers after the program it shows.
    void NamePicture(const QString& program);

    // The picture: it fills the client area and shows the screenshot at its
    // own size from the top-left corner. A click, or Enter or Space while the
    // keyboard holds it, closes the window.
    TImage* Image1 = nullptr;

    void Image1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void ApplyOuterSize();

    std::unique_ptr<Ui::TForm4> ui_;
    QSize outerSize_;
};

extern TForm4* Form4;

} // namespace kelvaro
