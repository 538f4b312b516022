#pragma once

#include <QLocale>
#include <QString>

namespace tbn {

// Qt's own texts (the file dialogs, the standard buttons and the questions Qt draws for the program) in the
// program's language, from Qt's translations folder.

// The language that a language file's name stands for: its name in that language or in English, any letter
// case ("Deutsch" and "German" are German). QLocale::AnyLanguage when the name is no language Qt knows.
QLocale::Language LanguageOfName(const QString& languageName);

// Installs Qt's translations for the language on the application, in place of those of an earlier call.
// A language that Qt has no translations for, or that is English, leaves Qt's texts in English. True when
// translations were loaded. Does nothing without an application object.
bool LoadQtTranslations(const QString& languageName);

} // namespace tbn
