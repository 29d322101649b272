#include "main/Program.h"

#include "info/Unit3.h"
#include "info/Unit4.h"
#include "main/CommandLine.h"
#include "main/Javatest.h"
#include "main/Unit2.h"
#include "platform/core/Errors.h"
#include "platform/qt/AccessibleControls.h"
#include "platform/qt/ButtonKeys.h"
#include "platform/qt/DataDirectory.h"
#include "platform/qt/ErrorBox.h"
#include "platform/qt/Icons.h"
#include "platform/qt/LayoutFonts.h"
#include "platform/qt/QuitSignals.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/Translations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QSessionManager>

namespace kelvaro {

void InitApplication(QApplication& app)
{
    // The title shows on error boxes and the taskbar entry. It is the
    // application's name rather than its display name, which the X11 platform
    // would append to every window caption.
    app.setApplicationName(QStringLiteral("Kelvaros"));
    // The desktop entry and the icon the menu shows for the program.
    app.setDesktopFileName(QStringLiteral(KELVARO_APP_ID));
    app.setWindowIcon(SvgIcon(QStringLiteral(":/images/emblem.svg")));
    InstallFontSubstitutes();
    // The windows are laid out in "MS Sans Serif" 12 pixels high, and so are
    // the message boxes, tooltips and dialogs of the program. Every line edit
    // lays out its first, empty text in the application's font, so any other
    // font here would also be loaded at start for nothing.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(12);
    app.setFont(font);
    InstallButtonKeys(app);
    InstallAccessibleControls();
}

namespace {

void Passed(const StartStepHook& passed, const char* step)
{
    if (passed)
        passed(step);
}

} // namespace

int RunProgram(int argc, char** argv, const TStartHooks& hooks)
{
    if (const auto status = AnswerCommandLine(argc, argv))
        return *status;
    auto guard = std::make_unique<DisplayGuard>();
    QApplication app(argc, argv);
    guard.reset();
    Passed(hooks.passed, "QApplication (platform plugin)");
    // Before the data directory is entered (its translations are found from
    // the folder the program starts in) and before any text is made.
    InstallTranslations(app);
    InitApplication(app);
    Passed(hooks.passed, "InitApplication (title, fonts)");
    EnterDataDirectory();
    TSingleInstance instance(SettingsFilePath());
    const auto start = instance.Begin();
    if (start == TSingleInstance::Start::kAnother)
        return 0;
    Passed(hooks.passed, "data directory, single instance");
    TProgramWindows windows;
    if (!windows.Create(nullptr, hooks.passed))
        return 1;
    windows.EndWithTheSession();
    windows.SaveWhenTheDisplayGoes();
    QObject::connect(&instance, &TSingleInstance::frontRequested, &app,
                     [&windows](const QString& token) { windows.BringToFront(token); });
    if (start == TSingleInstance::Start::kSecond)
        windows.ShowAsSecond();
    windows.MainWindow()->show();
    Passed(hooks.passed, "show (FormShow, settings, cards)");
    if (hooks.shown)
        return hooks.shown(*windows.MainWindow());
    return app.exec();
}

TProgramWindows::TProgramWindows() = default;

bool TProgramWindows::Create(const IClock* clock, const StartStepHook& passed)
{
    // In any other folder the vertical table would be read from the wrong place.
    if (!EnterFailureMessage().isEmpty()) {
        ShowErrorBox(EnterFailureMessage());
        return false;
    }
    try {
        form1_ = std::make_unique<TForm1>(clock);
    } catch (const KelvaroError& e) {
        ShowErrorBox(MissingDataMessage().isEmpty() ? QString::fromStdString(e.what())
                                                    : MissingDataMessage());
        return false;
    }
    Form1 = form1_.get();
    Passed(passed, "TForm1 (layout, pictures, engine)");
    form2_ = std::make_unique<TForm2>();
    Form2 = form2_.get();
    form1_->SetCardWindow(form2_.get());
    Passed(passed, "TForm2");
    CreateInformationWindows(passed);
    form1_->SetInformationWindow(form3_.get());
    return true;
}

void TProgramWindows::CreateInformationWindows(const StartStepHook& passed)
{
    form3_ = std::make_unique<TForm3>();
    Form3 = form3_.get();
    Passed(passed, "TForm3");
    form4_ = std::make_unique<TForm4>();
    Form4 = form4_.get();
    form3_->SetScreenshotViewer(form4_.get());
    Passed(passed, "TForm4");
}

void TProgramWindows::EndWithTheSession()
{
    if (!form1_)
        return;
    QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, form1_.get(),
        [this](QSessionManager&) { form1_->SaveForSessionEnd(); }, Qt::DirectConnection);
    quitSignals_ = std::make_unique<TQuitSignals>();
    QObject::connect(quitSignals_.get(), &TQuitSignals::received, quitSignals_.get(), [] {
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
}

namespace {

TProgramWindows* savedAtDisplayEnd = nullptr;
QtMessageHandler previousHandler = nullptr;

// Qt says that the connection broke just before it ends the program.
void SaveIfTheDisplayWent(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (savedAtDisplayEnd && text.startsWith(QLatin1String("The X11 connection broke"))) {
        TForm1* main = savedAtDisplayEnd->MainWindow();
        savedAtDisplayEnd = nullptr;
        if (main && main->isVisible()) {
            SetErrorBoxHook([](const QString&, const QString&) {});
            main->SaveForSessionEnd();
        }
    }
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

void TProgramWindows::SaveWhenTheDisplayGoes()
{
    savedAtDisplayEnd = this;
    if (const QtMessageHandler previous = qInstallMessageHandler(SaveIfTheDisplayWent);
        previous != SaveIfTheDisplayWent)
        previousHandler = previous;
}

void TProgramWindows::BringToFront(const QString& activationToken)
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = form1_.get();
    if (window)
        TSingleInstance::Activate(window, activationToken);
}

void TProgramWindows::ShowAsSecond()
{
    if (form1_)
        form1_->setWindowTitle(QCoreApplication::translate("kelvaro::TProgramWindows", "%1 (second window)")
                                   .arg(form1_->windowTitle()));
}

TProgramWindows::~TProgramWindows()
{
    if (savedAtDisplayEnd == this)
        savedAtDisplayEnd = nullptr;
    quitSignals_.reset();
    // The windows go last to first; none is left holding one that has gone.
    if (form1_) {
        form1_->SetCardWindow(nullptr);
        form1_->SetInformationWindow(nullptr);
    }
    if (form3_)
        form3_->SetScreenshotViewer(nullptr);
    if (Form4 == form4_.get())
        Form4 = nullptr;
    if (Form3 == form3_.get())
        Form3 = nullptr;
    if (Form2 == form2_.get())
        Form2 = nullptr;
    if (Form1 == form1_.get())
        Form1 = nullptr;
    form4_.reset();
    form3_.reset();
    form2_.reset();
    form1_.reset();
}

} // namespace kelvaro
