#include "Settings.h"

#include "Lookups.h"
#include "SqlHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "language/Language.h"
#include "language/QtTranslations.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"

#include <QFile>

namespace tbn {
namespace {

const QString kSettingsSql = QStringLiteral("SELECT * FROM tbl_Settings WHERE SettingsID=1");

Recordset openSettings()
{
    Recordset rs;
    rs.Open(kSettingsSql, globals().DBConnection);
    return rs;
}

// A flag column: Null (read as "") is False.
bool flag(const char* column)
{
    const Variant v = GetSettingValue(QLatin1String(column));
    if (v.isString() && v.stringValue().isEmpty()) return false;
    return v.toBool();
}

// A key column: Null (read as "") is 0.
int key(const char* column)
{
    const Variant v = GetSettingValue(QLatin1String(column));
    if (v.isString() && v.stringValue().isEmpty()) return 0;
    return v.toLong();
}

} // namespace

void LoadDurationSettings()
{
    GlobalState& g = globals();
    g.DefaultDurationHours = GetDurationMinutes(key("DurationFX")) / 60;
    g.TimeGridHours = GetTimegridMinutes(key("TimegridFX")) / 60;
    EnsureUsableTimeSettings();
}

void EnsureUsableTimeSettings()
{
    // The time bar and the lists divide by the grid and lay out windows of the default duration.
    GlobalState& g = globals();
    if (!(g.TimeGridHours > 0)) g.TimeGridHours = 0.25;
    if (!(g.DefaultDurationHours > 0)) g.DefaultDurationHours = 0.5;
}

void LoadSettings()
{
    GlobalState& g = globals();
    g.FormFadeTime = 250;
    g.TabFadeTime = 400;
    g.FormAlpha = 245;
    LoadDurationSettings();
    g.UseUserManagement = flag("UseUserManagement");
    g.UseFullscreen = flag("UseFullscreen");
    g.ToolTips = flag("ToolTips");
    g.Sounds = flag("Sounds");
    g.HideWizard = flag("HideWizard");
    g.ResvAutoDeleteFX = key("ResvAutoDeleteFX");

    LanguageState& lang = language();
    lang.LanguageFilePath.clear();
    QString name = ReadLanguageIni();
    if (name != QLatin1String("-") && IsSafeLanguageName(name)) {
        SetSettingValue(QStringLiteral("LanguageFile"), name); // the installer's choice becomes the setting
    } else if (name != QLatin1String("-")) {
        name = QStringLiteral("Deutsch");
    } else {
        name = GetSettingValue(QStringLiteral("LanguageFile")).text().trimmed();
        if (!name.isEmpty() && !IsSafeLanguageName(name)) name = QStringLiteral("Deutsch");
    }
    if (name.isEmpty()) name = QStringLiteral("Deutsch");
    lang.LanguageName = name;
    LoadQtTranslations(name); // the windows Qt draws for the program speak its language
    lang.LanguageFilePath = paths::inProgramFolder(QStringLiteral("language/") + name + QStringLiteral(".language"));
    if (FileExists(lang.LanguageFilePath)) {
        ReadLanguageFile(lang.LanguageFilePath);
        LoadDialogTexts(lang.LanguageFilePath);
    }
}

QString ReadLanguageIni()
{
    QString result = QStringLiteral("-");
    const QString path = paths::resolve(paths::inProgramFolder(QStringLiteral("Data/Language.ini")));
    if (!FileExists(path)) return result;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray first = file.readLine();
        file.close();
        while (first.endsWith('\n') || first.endsWith('\r')) first.chop(1);
        const qsizetype cr = first.indexOf('\r');
        if (cr >= 0) first.truncate(cr);
        const QString line = cp1252::decode(first).trimmed();
        if (!line.isEmpty()) result = line;
    }
    DeleteFile(path);
    return result;
}

Variant GetSettingValue(const QString& fieldName)
{
    Recordset rs = openSettings();
    const Variant& value = rs.Fields(fieldName).Value();
    return value.isNull() ? Variant(QString()) : value;
}

void SetSettingValue(const QString& fieldName, const Variant& value)
{
    Recordset rs = openSettings();
    rs.Fields(fieldName) = value;
    rs.Update();
}

} // namespace tbn
