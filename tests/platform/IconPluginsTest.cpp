// The icons of the windows' buttons draw their pictures without loading a
// plugin of Qt's: a process of its own, in which nothing else has read a
// picture before.
#include "platform/qt/Icons.h"

#include <QFile>
#include <QPushButton>
#include <QtTest>

class TestIconPlugins : public QObject {
    Q_OBJECT

private slots:
    // The icons draw their pictures without Qt's plugins: the SVG icon
    // engine's and the image readers' (which a reader guessing the format
    // loads, every one of them) stay unloaded.
    void iconsLoadNoPlugin()
    {
        QPushButton button;
        const QSize side(24, 24);
        QCOMPARE(kelvaro::SvgIcon(QStringLiteral(":/drawn/marker.svg")).pixmap(side).size(), side);
        QCOMPARE(kelvaro::SvgIcon(QStringLiteral(":/drawn/marker.svg")).pixmap(QSize(16, 16)).size(),
                 QSize(16, 16));
        QVERIFY(!kelvaro::StandardCloseIcon(&button).pixmap(side).isNull());
#ifdef Q_OS_LINUX
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        for (const char* plugins : {"/iconengines/", "/imageformats/"})
            QVERIFY2(!mapped.contains(plugins), plugins);
#endif
    }
};

QTEST_MAIN(TestIconPlugins)
#include "IconPluginsTest.moc"
