#pragma once

#include <QString>

namespace tbn::paths {

// The program folder: the folder of the executable, or the folder tests point it at.
QString programFolder();
void setProgramFolder(const QString& folder);

// A path under the program folder; the relative part uses "/" (Data/tablinor.ini).
QString inProgramFolder(const QString& relative);

// Finds an existing file or folder whose path equals the given one without regard to letter case, as
// the Windows file system of the original did ("Language/deutsch" finds "language/Deutsch"). Returns the
// path as it is on disk, or the given path unchanged when nothing matches.
QString resolve(const QString& path);

// Backslashes of paths written the Windows way become "/".
QString fromNative(const QString& path);

} // namespace tbn::paths
