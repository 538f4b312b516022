#include "QtDocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace tbn {

bool QtDocumentOpener::openDocument(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace tbn
