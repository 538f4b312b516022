#include "IniSettings.h"

#include "Globals.h"
#include "platform/IniFile.h"

namespace tbn {

QString ReadIniValue(const QString& section, const QString& key)
{
    QString value;
    if (!ini::readValue(globals().IniFilePath, section, key, value)) return QString();
    return value.left(254);
}

int WriteIniValue(const QString& section, const QString& key, const QString& value)
{
    return ini::writeValue(globals().IniFilePath, section, key, value) ? 1 : 0;
}

QString LoadIniSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    const QString value = ReadIniValue(section, key);
    return value.isEmpty() ? defaultValue : value;
}

void SaveIniSetting(const QString& section, const QString& key, const QString& value)
{
    WriteIniValue(section, key, value);
}

} // namespace tbn
