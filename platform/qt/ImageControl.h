// TImage: a picture control. It shows its image at the image's own size from
// its top-left corner, without scaling, and reports clicks and every move of
// the pointer over it.
#pragma once

#include <QLabel>

namespace kelvaro {

class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // Loads a BMP, JPEG or any other picture Qt reads. Throws EFOpenError
    // "Cannot open file <full file name>" when the file is missing, unreadable
    // or a bitmap cut short; the shown picture is then unchanged.
    void LoadFromFile(const QString& fileName);

signals:
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace kelvaro
