// The program's start: the application's title and fonts, and its four
// windows, created hidden in the order TForm1, TForm2, TForm3, TForm4.
#pragma once

#include <QString>

#include <memory>

class QApplication;

namespace kelvaro {

class IClock;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TQuitSignals;

void InitApplication(QApplication& app);

class TProgramWindows {
public:
    TProgramWindows();
    TProgramWindows(const TProgramWindows&) = delete;
    TProgramWindows& operator=(const TProgramWindows&) = delete;
    ~TProgramWindows();

    // Creates the four windows and sets the globals Form1 .. Form4. When the
    // main window cannot be created (its engine finds no "Verticle.DTA") the
    // error box shows why and the result is false.
    bool Create(const IClock* clock = nullptr);

    TForm1* MainWindow() const { return form1_.get(); }

    // How the desktop ends the program. A logout's request to save
    // (commitDataRequest) writes the settings as a close does, and the
    // program goes on should the logout be cancelled. SIGTERM and SIGHUP
    // close every window as its close box does (the main window's close
    // writes the settings, once) and end the event loop, whose exec() then
    // returns 0. After Create.
    void EndWithTheSession();

    // Qt's X11 platform ends the program when its connection to the display
    // breaks (the X server ended): the settings are written first, as a
    // close writes them, when the main window was still open. No error box
    // is shown, as there is no display to show it on. Until the windows are
    // destroyed.
    void SaveWhenTheDisplayGoes();

    // Brings the main window to the front, or the modal window open over it:
    // a later start on the same settings asked for it, passing on the
    // activation token the desktop gave it (empty: none).
    void BringToFront(const QString& activationToken = {});

    // Says in the main window's title that another Kelvaro runs on the same
    // settings and could not be reached.
    void ShowAsSecond();

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TQuitSignals> quitSignals_;
};

} // namespace kelvaro
