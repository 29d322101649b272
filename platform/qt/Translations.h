// The translations of the user's language, installed once at start, before
// any window is made: Qt's own ("qtbase_<language>.qm" in Qt's translations
// folder: the words of its message boxes, print dialog, key names and text
// box menus) and the program's own ("kelvaro_<language>.qm" in the
// "translations" folder of the data: the folder the program starts in when
// it holds the data, else the installed data folder, as FindDataDirectory
// finds them). Each is looked for in the desktop's languages in their order
// (QLocale::uiLanguages: LANGUAGE, then LC_ALL, LC_MESSAGES, LANG), each on
// its own. A language with no file, or a file that is no translation (damaged,
// cut short, a folder), leaves the texts as written in the sources, in
// English, and nothing is written on standard error. Without a translation
// of the program's own texts the windows keep the left-to-right layout they
// are drawn in, even where Qt's translation is of a right-to-left language;
// Qt's -reverse still mirrors them. Where Qt has no translations folder (the
// Windows program's Qt) only the program's own are found.
#pragma once

#include <QString>

class QCoreApplication;
class QLocale;

namespace kelvaro {

struct TranslationsFound {
    bool qt = false;  // Qt's own translation was installed
    bool own = false; // the program's own translation was installed
};

// Installs the translations of `locale`: Qt's from `qtFolder`, the
// program's from `ownFolder` (none when empty). The translators live as long
// as `app`. Call once, after the application object is made.
TranslationsFound InstallTranslations(QCoreApplication& app, const QLocale& locale, const QString& qtFolder,
                                      const QString& ownFolder);

// The program's start: the desktop's language (QLocale::system()), Qt's
// translations folder (QLibraryInfo) and the data's "translations" folder.
TranslationsFound InstallTranslations(QCoreApplication& app);

} // namespace kelvaro
