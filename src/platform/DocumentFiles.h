#pragma once

#include <QByteArray>
#include <QString>

namespace tbn::documents {

// The folder where the program writes the documents it hands to other programs (the letters and mail drafts):
// a folder of the user's own below the cache location, never the program folder. Tests point it elsewhere.
QString folder();
void setFolder(const QString& folder);

// Writes the bytes as a new file in the folder (made when missing), named stem, a time stamp and the suffix,
// with a number added when that name is taken. The bytes go to a temporary file first, renamed to the name only
// when complete. The path written, or "" with the reason in error.
QString writeNew(const QString& stem, const QString& suffix, const QByteArray& bytes, QString* error = nullptr);

} // namespace tbn::documents
