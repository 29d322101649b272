// Opens the information windows on the data directory in the current working
// directory, for looking at them:
//   info-look catalogue [item]   the catalogue, with a program chosen
//   info-look about              the about page
//   info-look screenshot item    the screenshot of a program
//   info-look print item         prints the page to info-look.pdf
//   info-look grab item          saves the window to info-look.png
// The program ends by itself after the given seconds (default 4).
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "main/Program.h"
#include "platform/qt/DataDirectory.h"
#include "platform/qt/LayoutFonts.h"

#include <QApplication>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace kelvaro;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvaros"));
    InstallFontSubstitutes();
    const QStringList arguments = QApplication::arguments();
    const QString mode = arguments.value(1, QStringLiteral("catalogue"));
    const int item = arguments.value(2, QStringLiteral("-1")).toInt();
    const int seconds = arguments.value(3, QStringLiteral("4")).toInt();
    FixDataDirectory();

    TProgramWindows windows;
    windows.CreateInformationWindows();
    TForm3& information = *windows.InformationWindow();
    TForm4& viewer = *windows.ScreenshotViewer();

    QTimer::singleShot(seconds * 1000, &application, [&] {
        viewer.close();
        information.close();
    });
    QTimer::singleShot(300, &information, [&] {
        if (item >= 0)
            information.Item(item)->click();
        qInfo("window at %d,%d size %dx%d, frame %d,%d %dx%d", information.x(), information.y(),
              information.width(), information.height(), information.frameGeometry().x(),
              information.frameGeometry().y(), information.frameGeometry().width(),
              information.frameGeometry().height());
        if (mode == QLatin1String("screenshot"))
            information.BitBtn2->click();
        if (mode == QLatin1String("grab")) {
            information.grab().save(QStringLiteral("info-look.png"));
            information.close();
        }
        if (mode == QLatin1String("print")) {
            information.SetPrintDialog([](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(QStringLiteral("info-look.pdf"));
                return true;
            });
            information.BitBtn3->click();
            information.close();
        }
    });
    if (mode == QLatin1String("about"))
        information.OpenAbout();
    else
        information.OpenCatalogue();
    return 0;
}
