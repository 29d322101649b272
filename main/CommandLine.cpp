#include "main/CommandLine.h"

#include "platform/core/DataLocation.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvaro {

namespace {

const char* const kUsage = "usage: kelvaro [--help] [--version] [Qt options] [FILE...]\n";

// Qt's own options, which the application object takes from the command line:
// those that take a value (also as -name=value) and those that do not. Each
// may also be written with two dashes. A session manager restores the program
// with "-session".
constexpr std::string_view kQtValueOptions[] = {
    "style",   "stylesheet",      "platform",     "platformpluginpath", "platformtheme",
    "plugin",  "qwindowgeometry", "qwindowicon",  "qwindowtitle",       "session",
    "display", "geometry",        "qmljsdebugger"};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount"};

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

template <std::size_t N> bool Among(std::string_view name, const std::string_view (&names)[N])
{
    for (const std::string_view n : names)
        if (n == name)
            return true;
    return false;
}

// What the command line names for Qt that the display check needs.
struct QtChoice {
    std::string platform; // -platform, else QT_QPA_PLATFORM
    bool display = false; // -display
};

int Usage(const std::string& problem)
{
    std::fprintf(stderr, "kelvaro: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// What the command line holds besides the program's and Qt's options: the
// problem of the first option neither takes (empty when there is none), and
// the arguments that are no options, such as a file a file manager's "Open
// with" passes. What the options choose for Qt goes into `qt`.
struct ReadArguments {
    std::string problem;
    std::vector<std::string> ignored;
};

ReadArguments ReadQtOptions(int argc, char** argv, QtChoice& qt)
{
    ReadArguments read;
    bool options = true; // until "--", after which every argument is a name
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
            continue;
        }
        if (!options || arg.size() < 2 || arg[0] != '-') {
            read.ignored.push_back(arg);
            continue;
        }
        std::string_view name(arg);
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        std::string value;
        if (Among(name, kQtFlags))
            continue;
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            value = std::string(name.substr(equals + 1));
            name = name.substr(0, equals);
            if (!Among(name, kQtValueOptions))
                return {"unknown option '" + arg + "'", {}};
        } else if (Among(name, kQtValueOptions)) {
            if (i + 1 >= argc)
                return {arg + " needs a value", {}};
            value = argv[++i];
        } else {
            return {"unknown option '" + arg + "'", {}};
        }
        if (name == "platform")
            qt.platform = value;
        if (name == "display")
            qt.display = true;
    }
    return read;
}

// One line for all the arguments that are no options: the program reads no
// file named on its command line, and a launcher that passes one still starts it.
void TellIgnored(const std::vector<std::string>& ignored)
{
    if (ignored.empty())
        return;
    std::string names;
    for (const std::string& name : ignored)
        names += (names.empty() ? "'" : ", '") + name + "'";
    std::fprintf(stderr, "kelvaro: ignoring %s: Kelvaro opens no file named on its command line\n",
                 names.c_str());
}

// Why the display the platform would open is not there, for the platforms that
// draw on a display server (X11's "xcb", Wayland) and when none is named;
// empty when it is named, and for a platform that needs none ("offscreen").
// Whether the named display answers is the platform's to find out.
std::string MissingDisplay(const QtChoice& qt)
{
    bool x11 = qt.platform.empty();
    bool wayland = qt.platform.empty();
    std::string_view platforms = qt.platform;
    while (!platforms.empty()) {
        const auto end = platforms.find(';');
        const std::string_view entry = platforms.substr(0, end);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name == "xcb")
            x11 = true;
        else if (name.starts_with("wayland"))
            wayland = true;
        else
            return "";
        platforms = end == std::string_view::npos ? std::string_view() : platforms.substr(end + 1);
    }
    // The Wayland client library falls back to a socket of its own name.
    if (wayland && !qt.platform.empty())
        return "";
    if (x11 && (qt.display || !Env("DISPLAY").empty()))
        return "";
    if (wayland && !Env("WAYLAND_DISPLAY").empty())
        return "";
    return wayland ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : "DISPLAY is not set";
}

// The state of the one DisplayGuard: the handler it replaced and the messages
// held back.
struct HeldMessage {
    QtMsgType type;
    QString text;
    const char* category;
};
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> held;

// Qt's word that the Wayland platform is not installed. Qt goes on to X11
// where it can, and a start that succeeds so need not say it.
bool WaylandMissing(const HeldMessage& m)
{
    return std::string_view(m.category ? m.category : "") == "qt.qpa.plugin" &&
           m.text.startsWith(QLatin1String("Could not find the Qt platform plugin \"wayland"));
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // The platform's own words name what it could not open; Qt's closing
        // advice to reinstall does not apply.
        const auto other = std::find_if_not(held.begin(), held.end(), WaylandMissing);
        QString reason = other == held.end() ? text.section(QLatin1Char('\n'), 0, 0) : other->text;
        if (std::any_of(held.begin(), held.end(), WaylandMissing))
            reason = QStringLiteral("Qt's Wayland platform plugin is not installed (the package "
                                    "qt6-wayland provides it)") +
                     (other == held.end() ? QString() : QStringLiteral("; ") + other->text.trimmed());
        std::fprintf(stderr, "kelvaro: cannot open a display: %s\n",
                     reason.trimmed().toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({type, text, context.category});
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("%s"
                        "Shows a short reading of a life from the 52 playing cards.\n"
                        "It works in the current folder when that holds the data (Verticle.DTA) and\n"
                        "%s can be written there; else in the user's folder\n"
                        "$XDG_DATA_HOME/kelvaro (~/.local/share/kelvaro), which links to the\n"
                        "installed data folder %s. %s, the name and birthday,\n"
                        "is kept in the folder it works in, never in the installed data folder.\n"
                        "  --help     print this text and exit\n"
                        "  --version  print the version and exit\n"
                        "Qt's options (-style, -platform, -reverse, ...) are taken as every Qt program\n"
                        "takes them; other arguments, such as files, are ignored. The manual page\n"
                        "kelvaro(6) tells more.\n",
                        kUsage, kSettingsFile, InstalledDataDirectory().string().c_str(), kSettingsFile);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kelvaro %s\n", KELVARO_VERSION);
            return 0;
        }
    }
    QtChoice qt;
    qt.platform = Env("QT_QPA_PLATFORM");
    const ReadArguments read = ReadQtOptions(argc, argv, qt);
    if (!read.problem.empty())
        return Usage(read.problem);
    TellIgnored(read.ignored);
    if (const std::string missing = MissingDisplay(qt); !missing.empty()) {
        std::fprintf(stderr, "kelvaro: cannot open a display: %s\n", missing.c_str());
        return 1;
    }
    return std::nullopt;
}

DisplayGuard::DisplayGuard()
{
    held.clear();
    previousHandler = qInstallMessageHandler(Hold);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(previousHandler);
    const std::vector<HeldMessage> messages = std::exchange(held, {});
    for (const HeldMessage& m : messages)
        if (!WaylandMissing(m))
            qt_message_output(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category), m.text);
}

} // namespace kelvaro
