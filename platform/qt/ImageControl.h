// TImage: a picture control. It shows its image at the image's own size from
// its top-left corner, without scaling, and reports clicks and every move of
// the pointer over it.
//
// A picture acts on a click, so the keyboard reaches it too: Tab and Shift+Tab
// stop on it (a click does not give it the focus), it shows a focus frame
// while the keyboard holds it there, and Enter or Space act as the click.
// Screen readers see a button whose press action is the click.
#pragma once

#include "platform/qt/FocusFrame.h"

#include <QLabel>

namespace kelvaro {

class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // Loads a card picture: a bitmap (BMP) of at most 142 x 192 pixels,
    // whatever the file's name. Throws EFOpenError "Cannot open file <full
    // file name>. <why>" when the file is missing, unreadable, not a regular
    // file, larger than 4 MiB, not a bitmap, a bitmap cut short or damaged,
    // or a larger picture (refused from its header, before its pixels are
    // decoded); the shown picture is then unchanged.
    // On a screen whose device pixel ratio is above 1 the double-size variant
    // beside the file (bmps/6D@2x.bmp for bmps/6D.bmp) is shown instead, at
    // the normal size; without a readable variant the file itself is shown.
    void loadFromFile(const QString& fileName);

    // The picture loadFromFile shows for a screen of `devicePixelRatio`; a null
    // image when the file itself cannot be read, and then in `why` the reason.
    static QImage readPicture(const QString& fileName, qreal devicePixelRatio, QString* why = nullptr);

    // Acts as a click on an enabled picture.
    void click();

signals:
    void clicked();
    void mouseMoved();
    // The keyboard brought the focus to the picture.
    void keyboardFocused();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
    TFocusFrame focusFrame_;
};

} // namespace kelvaro
