// Card pictures of one colour each for the picture tests: 6D.bmp red with its
// double-size 6D@2x.bmp green, and 7D.bmp blue with no double-size file.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace kelvaro::test {

bool WriteFilledBitmap(const QString& file, QSize size, const QColor& colour);
bool WriteCardPictures(const QString& folder);

// A temporary folder that holds the card pictures above.
class CardPictureFolder : public QTemporaryDir {
public:
    CardPictureFolder();
    // The folder was made and the pictures written.
    bool IsReady() const { return ready_; }

private:
    bool ready_;
};

} // namespace kelvaro::test
