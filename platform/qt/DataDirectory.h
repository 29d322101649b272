// The data directory: fixed when the main window is first shown, read by every
// window that names a data file. It ends with a directory separator.
#pragma once

#include <QString>

namespace kelvaro {

const QString& DataDirectory();
void SetDataDirectory(const QString& directory);

} // namespace kelvaro
