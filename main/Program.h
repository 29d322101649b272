// The program's start: the command line, the application's title and fonts,
// the data directory, and its four windows, created hidden in the order
// TForm1, TForm2, TForm3, TForm4 and connected in this one place, then the
// event loop. The program's main, its tests, info-look and the benchmarks
// all start through RunProgram or TProgramWindows, so none wires a window by
// hand.
#pragma once

#include <QString>

#include <functional>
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

// Called after each step of the start with the step's name.
using StartStepHook = std::function<void(const char* step)>;

// What a start other than the program's own asks of RunProgram: the
// start-up benchmark's trace of each step, and its stop at the first frame.
struct TStartHooks {
    StartStepHook passed;
    // Called once the main window is shown, in place of the event loop; what
    // it returns is the start's exit status.
    std::function<int(TForm1& main)> shown;
};

// The whole start, as main runs it: the command line is answered first
// (AnswerCommandLine: --help and --version end the start there, before any
// window or application object is made), then the application object, the
// data directory, one program for each settings file (TSingleInstance), the
// four windows, and the event loop until the main window closes. Returns the
// program's exit status.
int RunProgram(int argc, char** argv, const TStartHooks& hooks = {});

class TProgramWindows {
public:
    TProgramWindows();
    TProgramWindows(const TProgramWindows&) = delete;
    TProgramWindows& operator=(const TProgramWindows&) = delete;
    ~TProgramWindows();

    // Creates the four windows, sets the globals Form1 .. Form4 and gives
    // each window the windows it opens. When the main window cannot be
    // created (its engine finds no "Verticle.DTA") the error box shows why
    // and the result is false. `passed` hears each window made.
    bool Create(const IClock* clock = nullptr, const StartStepHook& passed = {});

    // The information window and its screenshot viewer alone, connected, as
    // Create makes them after the main window's: for looking at them and
    // testing them without a main window.
    void CreateInformationWindows(const StartStepHook& passed = {});

    TForm1* MainWindow() const { return form1_.get(); }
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
