#pragma once

#include <QString>
#include <QStringList>

namespace tbn {

// File dialogs (through the file dialog service) and file helpers. Paths use "/"; names are found
// without regard to letter case.

// Filter: pairs of a description and a pattern, each followed by a NUL character. True with the chosen
// path on OK; false and "" on Cancel. A proposed name longer than 254 characters raises an error.
bool ShowOpenDialog(const QString& fileName, const QString& initialDir, const QString& filter, const QString& title,
                    QString& path);
// As above; the dialog gives a name chosen without extension the extension of the proposed name (its
// default suffix) before it asks whether an existing file is to be overwritten.
bool ShowSaveDialog(const QString& fileName, const QString& initialDir, const QString& filter, const QString& title,
                    QString& path);

bool FileExists(const QString& path);
// Deletes the file, also a read-only one; errors are ignored.
void DeleteFile(const QString& path);
// Creates the folder (and its parents) when missing; errors are ignored.
void EnsureFolder(const QString& path);
QString GetExtensionName(const QString& path);
QString GetBaseName(const QString& path);
// The folder of the path, always ending with "/".
QString GetParentFolder(const QString& path);
QString TrimAtNull(const QString& buffer);
// The file's creation time (its modification time where the file system keeps none); -1 on failure.
double GetFileDateTime(const QString& path);

// A file search that gives one name per call.
struct FindHandle
{
    QStringList names;
    int next = 0;
    bool open = false;
};
// With a pattern (a path whose name part may hold * and ?): starts a search and gives the first name;
// with "" gives the next name of the handle's search. "" at the end (the handle is then closed). Names
// carry no folder; folders that match are given too.
QString FindNextFileName(FindHandle& handle, const QString& pattern);
QString TrimFindDataName(const QString& field);

// The whole file, its bytes taken as Windows-1252 characters. A missing file gives "" (and is not
// created); any other failure shows the error message and gives "".
QString ReadWholeFile(const QString& path);

} // namespace tbn
