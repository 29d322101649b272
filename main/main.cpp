// Kelvaro: a short reading of a life from the 52 playing cards.
#include "main/CommandLine.h"
#include "main/Javatest.h"
#include "main/Program.h"
#include "platform/qt/DataDirectory.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    if (const auto status = kelvaro::AnswerCommandLine(argc, argv))
        return *status;
    auto guard = std::make_unique<kelvaro::DisplayGuard>();
    QApplication app(argc, argv);
    guard.reset();
    kelvaro::InitApplication(app);
    kelvaro::EnterDataDirectory();
    kelvaro::TProgramWindows windows;
    if (!windows.Create())
        return 1;
    windows.EndWithTheSession();
    windows.MainWindow()->show();
    return app.exec();
}
