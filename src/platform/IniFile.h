#pragma once

#include <QString>

namespace tbn::ini {

// Profile files as the original program used them: "[Section]" lines and "Key=Value" lines, names
// compared without regard to letter case, Windows-1252 text with CR LF line ends. Writing changes or adds
// one line and keeps every other line of the file as it was.

// The value, or false when the file, the section or the key is missing. Blanks around the value and a
// pair of quotes enclosing it are removed.
bool readValue(const QString& path, const QString& section, const QString& key, QString& value);

// Writes Key=Value into the section, creating the file and the section when missing. The file is replaced
// in one step (a temporary file renamed over it). False when it cannot be written.
bool writeValue(const QString& path, const QString& section, const QString& key, const QString& value);

} // namespace tbn::ini
