/*
 * Builds the program's file paths and finds files on disk whose names differ from the requested
 * path only in letter case. programFolder picks, in order, a folder set by setProgramFolder, the
 * executable's folder, or the current working directory. inProgramFolder joins a relative path to
 * that folder and passes it through resolve. resolve walks the path one component at a time and
 * swaps in the spelling found on disk.
 */
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tbn::paths {
namespace {

// Function-local static, empty until setProgramFolder is called; an empty value means no override
// is set.
QString& folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty()) return folderOverride();
    // applicationDirPath needs a QCoreApplication instance, so code running before one exists gets
    // the working directory instead.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setProgramFolder(const QString& folder)
{
    // Passing an empty folder clears the override and restores the default lookup.
    folderOverride() = QDir::cleanPath(folder);
}

QString inProgramFolder(const QString& relative)
{
    return resolve(programFolder() + QLatin1Char('/') + fromNative(relative));
}

QString fromNative(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString resolve(const QString& path)
{
    // Fast paths: an empty path, or one that exists exactly as written, is returned untouched
    // without listing any folder.
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const QString clean = QDir::cleanPath(fromNative(path));
    if (QFileInfo::exists(clean)) return clean;
    const QStringList parts = clean.split(QLatin1Char('/'));
    // An absolute path keeps its leading "/" so the walk starts at the root; a relative one starts
    // from ".".
    QString current = clean.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty()) continue;
        const QString candidate = current.isEmpty() ? part
                                  : current.endsWith(QLatin1Char('/')) ? current + part
                                                                        : current + QLatin1Char('/') + part;
        // The exact spelling is tried first, so a folder is listed only for components that fail
        // it.
        if (QFileInfo::exists(candidate)) {
            current = candidate;
            continue;
        }
        const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString match;
        for (const QString& e : entries) {
            // The first case-insensitive match in listing order wins when several names differ
            // only in case.
            if (e.compare(part, Qt::CaseInsensitive) == 0) {
                match = e;
                break;
            }
        }
        // When any component has no match at all, the cleaned input comes back rather than the
        // partly corrected path.
        if (match.isEmpty()) return clean;
        current = current.isEmpty() ? match
                  : current.endsWith(QLatin1Char('/')) ? current + match
                                                        : current + QLatin1Char('/') + match;
    }
    return current;
}

} // namespace tbn::paths
