/*
 * Finds the folder for documents handed to other programs and writes bytes there as new files that
 * never overwrite an existing one. The folder is either the path set by setFolder or "Dokumente"
 * below the cache location. writeNew asks folder() on each call, so a later setFolder applies from
 * the next write on.
 */
#include "DocumentFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace tbn::documents {
namespace {

QString& folderOverride()
{
    static QString path;
    return path;
}

} // namespace

QString folder()
{
    // An empty override means none is set, so setFolder with an empty string brings back the
    // default.
    if (!folderOverride().isEmpty()) return folderOverride();
    QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Without a home folder there is no cache location: never a folder at the root of the file system.
    if (cache.isEmpty()) cache = QDir::tempPath() + QStringLiteral("/tablinor");
    return cache + QStringLiteral("/Dokumente");
}

void setFolder(const QString& path)
{
    folderOverride() = path;
}

QString writeNew(const QString& stem, const QString& suffix, const QByteArray& bytes, QString* error)
{
    const QString dir = folder();
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(dir));
        return QString();
    }
    const QString base = dir + QLatin1Char('/') + stem + QLatin1Char('_') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = base + suffix;
    // A taken name gets _2, then _3 and so on, placed after the time stamp and before the suffix.
    for (int n = 2; QFile::exists(path); ++n)
        path = base + QLatin1Char('_') + QString::number(n) + suffix;

    QSaveFile file(path);
    // Without the direct-write fallback, a file that cannot be written through a temporary file
    // and a rename fails instead of being written in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) *error = file.errorString();
        return QString();
    }
    return path;
}

} // namespace tbn::documents
