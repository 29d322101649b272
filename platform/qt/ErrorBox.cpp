/*
 * Errors end in one modal box: Guarded catches what a handler throws and passes its text to
 * ShowErrorBox, which ends it with a full stop and hands it to ShowErrorMessage. Two process-wide
 * hooks, when set, take the place of the box and of a dialog's exec.
 */
#include "platform/qt/ErrorBox.h"

#include "platform/qt/NativePaths.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <exception>

namespace kelvaro {

namespace {
ErrorBoxHook& BoxHook()
{
    static ErrorBoxHook hook;
    return hook;
}
ModalHook& DialogHook()
{
    static ModalHook hook;
    return hook;
}
} // namespace

void SetErrorBoxHook(ErrorBoxHook hook)
{
    BoxHook() = std::move(hook);
}
void SetModalHook(ModalHook hook)
{
    DialogHook() = std::move(hook);
}

void ShowErrorMessage(const QString& text)
{
    // A file in a folder whose name Qt cannot hold is named as the user knows it.
    QString shown = ShownFileNames(text);
    // Pairs go first: were lone "\r" replaced before them, "a\r\nb" would become "a\n\nb", with an
    // empty line between.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString caption = QApplication::applicationDisplayName();
    if (BoxHook()) {
        BoxHook()(caption, shown);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, shown, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void ShowErrorBox(const QString& text)
{
    QString shown = text;
    if (!shown.endsWith(QLatin1Char('.')))
        shown += QLatin1Char('.');
    ShowErrorMessage(shown);
}

bool Guarded(const std::function<void()>& body)
{
    try {
        // Only exceptions derived from std::exception are caught; others pass through to the
        // caller.
        body();
        return true;
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    }
    return false;
}

int ExecModal(QDialog* dialog)
{
    if (DialogHook())
        return DialogHook()(dialog);
    return dialog->exec();
}

} // namespace kelvaro
