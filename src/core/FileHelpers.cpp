#include "FileHelpers.h"

#include "language/Language.h"
#include "platform/Cp1252.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tbn {
namespace {

FileDialogRequest makeRequest(const QString& fileName, const QString& initialDir, const QString& filter,
                              const QString& title)
{
    if (fileName.size() > 254) raise(5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"));
    return FileDialogRequest{fileName, paths::fromNative(initialDir), filter, title, QString()};
}

} // namespace

bool ShowOpenDialog(const QString& fileName, const QString& initialDir, const QString& filter, const QString& title,
                    QString& path)
{
    const FileDialogRequest request = makeRequest(fileName, initialDir, filter, title);
    QString chosen;
    if (!Services::instance().fileDialogs().openFile(request, chosen) || chosen.isEmpty()) {
        path.clear();
        return false;
    }
    path = TrimAtNull(chosen);
    return true;
}

bool ShowSaveDialog(const QString& fileName, const QString& initialDir, const QString& filter, const QString& title,
                    QString& path)
{
    FileDialogRequest request = makeRequest(fileName, initialDir, filter, title);
    // The dialog gives a name without extension the proposed name's before it asks about overwriting: the
    // name it returns is the file that is written.
    request.defaultSuffix = GetExtensionName(fileName);
    QString chosen;
    if (!Services::instance().fileDialogs().saveFile(request, chosen) || chosen.isEmpty()) {
        path.clear();
        return false;
    }
    path = TrimAtNull(chosen);
    return true;
}

bool FileExists(const QString& path)
{
    if (path.isEmpty()) return false;
    return QFileInfo(paths::resolve(path)).isFile();
}

void DeleteFile(const QString& path)
{
    const QString file = paths::resolve(path);
    if (!QFileInfo(file).isFile()) return;
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
    QFile::remove(file);
}

void EnsureFolder(const QString& path)
{
    const QString folder = paths::resolve(path);
    if (!QFileInfo(folder).isDir()) QDir().mkpath(folder);
}

QString GetExtensionName(const QString& path)
{
    const QString name = QFileInfo(paths::fromNative(path)).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString GetBaseName(const QString& path)
{
    const QString name = QFileInfo(paths::fromNative(path)).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString GetParentFolder(const QString& path)
{
    QString p = paths::fromNative(path);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    QString parent = slash < 0 ? QString() : p.left(slash);
    if (!parent.endsWith(QLatin1Char('/'))) parent += QLatin1Char('/');
    return parent;
}

QString TrimAtNull(const QString& buffer)
{
    const qsizetype nul = buffer.indexOf(QChar(0));
    return nul < 0 ? buffer : buffer.left(nul);
}

double GetFileDateTime(const QString& path)
{
    const QFileInfo info(paths::resolve(path));
    if (!info.isFile()) return -1;
    QDateTime created = info.birthTime();
    if (!created.isValid()) created = info.lastModified();
    if (!created.isValid()) return -1;
    return oledate::fromQDateTime(created.toLocalTime());
}

QString FindNextFileName(FindHandle& handle, const QString& pattern)
{
    if (!pattern.isEmpty()) {
        const QString p = paths::fromNative(pattern);
        const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
        const QString folder = paths::resolve(slash < 0 ? QStringLiteral(".") : p.left(slash + 1));
        const QString wildcard = slash < 0 ? p : p.mid(slash + 1);
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(wildcard),
                                    QRegularExpression::CaseInsensitiveOption);
        handle = FindHandle();
        handle.open = true;
        const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                                              QDir::System,
                                                          QDir::Name | QDir::IgnoreCase);
        for (const QString& e : entries)
            if (re.match(e).hasMatch()) handle.names.append(e);
    }
    if (!handle.open) return QString();
    if (handle.next >= handle.names.size()) {
        handle = FindHandle(); // the search is closed
        return QString();
    }
    return TrimFindDataName(handle.names[handle.next++]);
}

QString TrimFindDataName(const QString& field)
{
    return TrimAtNull(field);
}

QString ReadWholeFile(const QString& path)
{
    const QString file = paths::resolve(path);
    QFile f(file);
    if (!QFileInfo(file).exists() && QFileInfo(QFileInfo(file).absolutePath()).isDir()) return QString();
    if (!f.open(QIODevice::ReadOnly)) {
        const QString reason = QFileInfo(file).exists() ? f.errorString() : QStringLiteral("Pfad nicht gefunden");
        ShowError(GetText(30), reason);
        return QString();
    }
    return cp1252::decode(f.readAll());
}

} // namespace tbn
