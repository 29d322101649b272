// Kelvaro: a short reading of a life from the 52 playing cards.
#include "main/Javatest.h"
#include "main/Program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kelvaro::InitApplication(app);
    kelvaro::EnterDataDirectory();
    kelvaro::TProgramWindows windows;
    if (!windows.Create())
        return 1;
    windows.MainWindow()->show();
    return app.exec();
}
