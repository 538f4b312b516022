#pragma once

#include <QString>
#include <QStringList>

namespace tbn {

// The current language and its texts, process-wide.
struct LanguageState
{
    QString LanguageName;       // name of the current language ("Deutsch" by default)
    QString LanguageFilePath;   // its file; empty: no language file, forms are not translated
    QStringList LanguageLines;  // the kept lines of the file, in file order
    QStringList DialogTexts;    // the numbered texts, index = number
};
LanguageState& language();

// Resizes the text table to end at number and stores the text there.
void SetDialogText(int number, const QString& text);

// The numbered text with "@1" to "@4" replaced by the arguments that are not empty; "" for a number
// without text.
QString GetText(int number, const QString& arg1 = QString(), const QString& arg2 = QString(),
                const QString& arg3 = QString(), const QString& arg4 = QString());

} // namespace tbn
