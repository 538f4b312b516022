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
    QStringList FormLines;      // the lines of the form being translated (see FormTranslation.h)
};
LanguageState& language();

// Language files: plain Windows-1252 text, one entry a line. Lines that are empty or hold only blanks are
// dropped; every other line is kept unchanged.
// - A text line contains "dbtext." (any case): "dbtext.<number>=<text>". The text keeps its leading blanks,
//   loses its trailing ones, and "/n" in it becomes a line break (CR LF). A line beginning with "'" is
//   still a text line.
// - A form line names a form, a control and a property: "frm_Name.lbl_Title.Caption=Text" (see
//   FormTranslation.h); a line beginning with "'" is a comment for the form translation.

// Reads the kept lines of the file into LanguageLines (replacing the lines of an earlier file). An empty
// path reads nothing; a file that cannot be read gives no lines.
void ReadLanguageFile(const QString& path);
// The highest text number a language file may use; the table is sized by the numbers read, so a line with a
// higher one is malformed (no language file needs that many texts).
constexpr int MaxDialogTextNumber = 65535;

// Fills DialogTexts from the text lines of LanguageLines (the table starts empty). A text line whose
// number is not a whole number from 0 to MaxDialogTextNumber, or that has no "=" after its number, is
// skipped. A lower number after a higher one sets its own entry and keeps the texts above it.
void LoadDialogTexts(const QString& path);
// The number of a text line: the text between the line's first "." and the first "=" after it. 0 with ok
// false when there is no such "=" or the text is no whole number from 0 to MaxDialogTextNumber.
int GetDialogTextNumber(const QString& line, bool* ok = nullptr);
// keyPart: the text before the first separator, blanks cut at both ends; otherwise the text after it, with
// trailing blanks cut and "/n" replaced by CR LF. The whole line, unchanged, when the separator is missing.
QString SplitLanguageLine(const QString& line, const QString& separator, bool keyPart);

// Stores the text at number (0 to MaxDialogTextNumber; other numbers are ignored), growing the table when
// needed; entries at other numbers stay, also those above number.
void SetDialogText(int number, const QString& text);

// The numbered text with "@1" to "@4" replaced by the arguments that are not empty; "" for a number
// without text.
QString GetText(int number, const QString& arg1 = QString(), const QString& arg2 = QString(),
                const QString& arg3 = QString(), const QString& arg4 = QString());

// True when a language name can be used as the base name of a file in the language folder: not empty and
// without a path separator, ".." or a NUL character.
bool IsSafeLanguageName(const QString& name);

} // namespace tbn
