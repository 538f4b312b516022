#pragma once

#include <QString>

namespace tbn {

// The program's ini file (globals().IniFilePath).

// The value, "" when the file, the section or the key is missing; values are cut to 254 characters.
QString ReadIniValue(const QString& section, const QString& key);
// Non-zero on success.
int WriteIniValue(const QString& section, const QString& key, const QString& value);
// The value, or defaultValue when it is "" (also when the file or the key is missing).
QString LoadIniSetting(const QString& section, const QString& key, const QString& defaultValue);
// Writes the value; a failure is ignored.
void SaveIniSetting(const QString& section, const QString& key, const QString& value);

} // namespace tbn
