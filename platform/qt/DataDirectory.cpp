#include "platform/qt/DataDirectory.h"

namespace kelvaro {

namespace {
QString& Storage()
{
    static QString directory;
    return directory;
}
} // namespace

const QString& DataDirectory()
{
    return Storage();
}
void SetDataDirectory(const QString& directory)
{
    Storage() = directory;
}

} // namespace kelvaro
