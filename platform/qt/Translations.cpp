#include "platform/qt/Translations.h"

#include "platform/core/DataLocation.h"
#include "platform/qt/NativePaths.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <filesystem>
#include <system_error>

namespace kelvaro {

namespace {

// The folder of the program's own translations, beside the data.
constexpr char kTranslationsFolder[] = "translations";

// Installs `name`_<language>.qm from `folder` when one of the locale's
// languages has a readable translation there; a translator is made only then.
bool Install(QCoreApplication& app, const QLocale& locale, const QString& name, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, name, QStringLiteral("_"), folder) || !app.installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace

TranslationsFound InstallTranslations(QCoreApplication& app, const QLocale& locale, const QString& qtFolder,
                                      const QString& ownFolder)
{
    // Before any translation Qt's direction is the one the windows are drawn
    // in, or its mirror image when -reverse asked for it.
    const Qt::LayoutDirection drawn = QGuiApplication::layoutDirection();
    TranslationsFound found;
    found.qt = Install(app, locale, QStringLiteral("qtbase"), qtFolder);
    found.own = Install(app, locale, QStringLiteral("kelvaro"), ownFolder);
    // Qt's translation would turn every window of a right-to-left language
    // round, though their texts stay English: only the program's own
    // translation may.
    if (found.qt && !found.own && qobject_cast<QGuiApplication*>(&app))
        QGuiApplication::setLayoutDirection(drawn);
    return found;
}

TranslationsFound InstallTranslations(QCoreApplication& app)
{
    std::error_code ec;
    const DataSearch data = FindDataDirectory(std::filesystem::current_path(ec));
    const QString own =
        data.found ? QDir(QtPath(*data.found)).filePath(QLatin1String(kTranslationsFolder)) : QString();
    return InstallTranslations(app, QLocale::system(), QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               own);
}

} // namespace kelvaro
