// The program's error box and the seams through which tests answer modal windows.
#pragma once

#include <QString>
#include <functional>

class QDialog;

namespace kelvaro {

// Shows a modal error box captioned with the application title; a full stop is
// added when the text does not end in one.
void ShowErrorBox(const QString& text);

// Shows a modal error box captioned with the application title, with the text
// exactly as given: for messages the program words itself, whose lines are
// separated by "\n" (a lone "\r" is taken as a line break too).
void ShowErrorMessage(const QString& text);

// Runs the body of an event handler. An error raised inside it reaches the
// error box and the rest of the body is skipped. Returns false after an error.
bool Guarded(const std::function<void()>& body);

// Shows a dialog modally and returns its result.
int ExecModal(QDialog* dialog);

// Tests replace the error box and modal showing; an empty function restores them.
using ErrorBoxHook = std::function<void(const QString& caption, const QString& text)>;
using ModalHook = std::function<int(QDialog* dialog)>;
void SetErrorBoxHook(ErrorBoxHook hook);
void SetModalHook(ModalHook hook);

} // namespace kelvaro
