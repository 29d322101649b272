/*
 * Recording lasts from constructor to destructor: the hooks capture this and must not outlive it.
 */
#include "tests/support/ShowRecorder.h"

#include "platform/qt/ErrorBox.h"

#include <QDialog>

namespace kelvaro::test {

ShowRecorder::ShowRecorder()
{
    SetErrorBoxHook([this](const QString& caption, const QString& text) {
        captions << caption;
        errors << text;
        if (onError)
            onError(caption, text);
    });
    SetModalHook([this](QDialog* dialog) {
        shown << dialog;
        return whileOpen ? whileOpen(dialog) : int(QDialog::Rejected);
    });
}

ShowRecorder::~ShowRecorder()
{
    // Earlier hooks are not restored, so two recorders should not be alive together.
    SetErrorBoxHook({});
    SetModalHook({});
}

} // namespace kelvaro::test
