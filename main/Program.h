// The program's start: the application's title and fonts, and its four
// windows, created hidden in the order TForm1, TForm2, TForm3, TForm4 and
// connected in this one place. The program's main, its tests, tools and
// benchmarks make the windows through TProgramWindows, so none wires a window
// by hand.
#pragma once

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

    // Creates the four windows, sets the globals Form1 .. Form4 and gives
    // each window the windows it opens. When the main window cannot be
    // created (its engine finds no "Verticle.DTA") the error box shows why
    // and the result is false.
    bool Create(const IClock* clock = nullptr);

    // The information window and its screenshot viewer alone, connected, as
    // Create makes them after the main window's: for looking at them and
    // testing them without a main window.
    void CreateInformationWindows();

    TForm1* MainWindow() const { return form1_.get(); }
    TForm2* CardWindow() const { return form2_.get(); }
    TForm3* InformationWindow() const { return form3_.get(); }
    TForm4* ScreenshotViewer() const { return form4_.get(); }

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
    // a later start on the same settings asked for it.
    void BringToFront();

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
