// The installed data folder as the build names it. Alone in its file so that
// a build of the reading tool for the tests can name another folder by
// compiling this file alone again.
#include "platform/core/DataLocation.h"

#ifndef KELVARO_INSTALLED_DATA_DIR
#define KELVARO_INSTALLED_DATA_DIR "/usr/local/share/kelvaro"
#endif

namespace kelvaro {

const char* ConfiguredInstalledDataFolder()
{
    return KELVARO_INSTALLED_DATA_DIR;
}

} // namespace kelvaro
