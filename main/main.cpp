// Kelvaro: a short reading of a life from the 52 playing cards.
#include "main/CommandLine.h"
#include "main/Javatest.h"
#include "main/Program.h"
#include "platform/qt/DataDirectory.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/Translations.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    if (const auto status = kelvaro::AnswerCommandLine(argc, argv))
        return *status;
    auto guard = std::make_unique<kelvaro::DisplayGuard>();
    QApplication app(argc, argv);
    guard.reset();
    kelvaro::InstallTranslations(app);
    kelvaro::InitApplication(app);
    kelvaro::EnterDataDirectory();
    kelvaro::TSingleInstance instance(kelvaro::SettingsFilePath());
    const auto start = instance.Begin();
    if (start == kelvaro::TSingleInstance::Start::kAnother)
        return 0;
    kelvaro::TProgramWindows windows;
    if (!windows.Create())
        return 1;
    windows.EndWithTheSession();
    windows.SaveWhenTheDisplayGoes();
    QObject::connect(&instance, &kelvaro::TSingleInstance::frontRequested, &app,
                     [&windows](const QString& token) { windows.BringToFront(token); });
    if (start == kelvaro::TSingleInstance::Start::kSecond)
        windows.ShowAsSecond();
    windows.MainWindow()->show();
    return app.exec();
}
