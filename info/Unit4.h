// TForm4: the screenshot viewer. The information window sizes it, loads a
// screenshot into it and shows it modally; a click on the picture closes it.
#pragma once

#include <QDialog>
#include <QSize>

#include "platform/qt/ImageControl.h"
#include "ui_Unit4.h"

namespace kelvaro {

// The window's one part is the layout's picture Image1: it fills the client
// area and shows the screenshot at its own size from the top-left corner. A
// click, or Enter or Space while the keyboard holds it, closes the window.
class TForm4 : public QDialog, public Ui::TForm4 {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    // Sets the window's outer size, frame included. Where the screen's
    // available area is smaller, the window fills that area instead and the
    // picture scrolls.
    void SetOuterSize(int width, int height);

    // Loads a JPEG picture into Image1. A file that cannot be opened, is not
    // a regular file or is larger than a screenshot can be raises EFOpenError,
    // one that does not decode raises EDataError; Image1 then keeps its picture.
    void LoadPicture(const QString& fileName);

    // Names the picture for screen readers after the program it shows.
    void NamePicture(const QString& program);

    void Image1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void ApplyOuterSize();

    QSize outerSize_;
};

extern TForm4* Form4;

} // namespace kelvaro
