#pragma once

#include "platform/Variant.h"

#include <QString>

namespace tbn {

// The settings row (tbl_Settings, SettingsID 1) and the language choice.

// Copies the settings row into the globals (fade times, default duration, time grid, the flags, the
// auto-delete choice), chooses the language (Data/Language.ini once, else the stored LanguageFile, else
// "Deutsch"), installs Qt's translations for it (LoadQtTranslations) and reads its file and texts when the
// file exists. A Null flag reads as False and a Null key column as 0. A language name holding a path
// separator or ".." is refused: "Deutsch" is used (and a name refused from Language.ini is not stored).
// Raises tbn::Error when the settings row or one of its columns is missing.
void LoadSettings();

// The default duration and the time grid of the settings row, read through the duration and time-grid lookup
// tables (part of LoadSettings; again after the lookups are refilled, since a new database has them empty
// when the settings are first loaded).
void LoadDurationSettings();
// A time grid or default duration that is not above zero (the settings could not be read, or the row they
// name is missing on a first start) gives way to the delivered settings, 15 and 30 minutes, so that no screen
// divides by zero.
void EnsureUsableTimeSettings();
// The first line of Data/Language.ini, trimmed, when the file exists (the file is then deleted); "-" when
// there is no such file or its first line is empty. Failures are ignored.
QString ReadLanguageIni();
// The column's value in the settings row; "" when it is Null. Raises tbn::Error when the row or the column
// is missing.
Variant GetSettingValue(const QString& fieldName);
// Writes the column of the settings row. Raises tbn::Error when the row or the column is missing or the
// column cannot take the value.
void SetSettingValue(const QString& fieldName, const Variant& value);

} // namespace tbn
