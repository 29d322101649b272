// The keys that press a push button, application-wide: Space, and Enter and
// Return as well.
#pragma once

class QCoreApplication;
class QKeyEvent;

namespace kelvaro {

// Enter and Return press the push button that has the keyboard focus, as
// Space does, in every window of the application; in a dialog they go to the
// default button only when the focus is on something other than a button.
// Installing it again does nothing.
void InstallButtonKeys(QCoreApplication& app);

// Whether the key is Enter or Return with no modifier (the keypad's own aside):
// the key that presses a button.
bool IsEnterKey(const QKeyEvent& key);

} // namespace kelvaro
