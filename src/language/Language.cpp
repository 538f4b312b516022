#include "Language.h"

#include "platform/Cp1252.h"
#include "platform/Paths.h"

#include <QFile>

namespace tbn {
namespace {

const QString kTextMarker = QStringLiteral("dbtext.");

// Blanks (not other white space) cut as the file format defines them.
QString trimBlanks(const QString& s)
{
    qsizetype begin = 0, end = s.size();
    while (begin < end && s[begin] == QLatin1Char(' ')) ++begin;
    while (end > begin && s[end - 1] == QLatin1Char(' ')) --end;
    return s.mid(begin, end - begin);
}

QString trimTrailingBlanks(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && s[end - 1] == QLatin1Char(' ')) --end;
    return s.left(end);
}

} // namespace

LanguageState& language()
{
    static LanguageState state;
    return state;
}

void ReadLanguageFile(const QString& path)
{
    if (path.isEmpty()) return;
    QStringList& lines = language().LanguageLines;
    lines.clear();
    QFile file(paths::resolve(path));
    if (!file.open(QIODevice::ReadOnly)) return;
    const QString text = cp1252::decode(file.readAll());
    // Lines end with CR LF; a lone CR or LF ends a line too.
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) continue;
        const QString line = text.mid(start, i - start);
        if (!trimBlanks(line).isEmpty()) lines.append(line);
        if (i + 1 < n && text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
}

void LoadDialogTexts(const QString&)
{
    LanguageState& state = language();
    state.DialogTexts.clear();
    for (const QString& line : state.LanguageLines) {
        if (!line.contains(kTextMarker, Qt::CaseInsensitive)) continue;
        bool ok = false;
        const int number = GetDialogTextNumber(line, &ok);
        if (!ok) continue; // a malformed line never touches the texts read so far
        SetDialogText(number, SplitLanguageLine(line, QStringLiteral("="), false));
    }
}

int GetDialogTextNumber(const QString& line, bool* ok)
{
    if (ok) *ok = false;
    const qsizetype dot = line.indexOf(QLatin1Char('.'));
    if (dot < 0) return 0;
    const qsizetype equals = line.indexOf(QLatin1Char('='), dot + 1);
    if (equals < 0) return 0;
    bool converted = false;
    const int number = trimBlanks(line.mid(dot + 1, equals - dot - 1)).toInt(&converted);
    if (!converted || number < 0 || number > MaxDialogTextNumber) return 0;
    if (ok) *ok = true;
    return number;
}

QString SplitLanguageLine(const QString& line, const QString& separator, bool keyPart)
{
    const qsizetype at = line.indexOf(separator);
    if (at < 0) return line;
    if (keyPart) return trimBlanks(line.left(at));
    return trimTrailingBlanks(line.mid(at + separator.size())).replace(QStringLiteral("/n"), QStringLiteral("\r\n"));
}

void SetDialogText(int number, const QString& text)
{
    if (number < 0 || number > MaxDialogTextNumber) return;
    QStringList& texts = language().DialogTexts;
    while (texts.size() < number + 1) texts.append(QString());
    texts[number] = text;
}

QString GetText(int number, const QString& arg1, const QString& arg2, const QString& arg3, const QString& arg4)
{
    const QStringList& texts = language().DialogTexts;
    if (number < 0 || number >= texts.size()) return QString();
    QString result = texts[number];
    const QString* args[] = {&arg1, &arg2, &arg3, &arg4};
    for (int k = 0; k < 4; ++k)
        if (!args[k]->isEmpty()) result.replace(QLatin1Char('@') + QString::number(k + 1), *args[k]);
    return result;
}

bool IsSafeLanguageName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral("..")) && !name.contains(QChar(0));
}

} // namespace tbn
