#include "IniFile.h"

#include "Cp1252.h"
#include "Paths.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace tbn::ini {
namespace {

bool readLines(const QString& path, QStringList& lines)
{
    QFile f(paths::resolve(path));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString text = cp1252::decode(f.readAll());
    lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return true;
}

// True for a "[Name]" line, with its name.
bool isSection(const QString& line, QString& name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return false;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

bool keyOf(const QString& line, QString& key)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';'))) return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    key = t.left(eq).trimmed();
    return true;
}

QString valueOf(const QString& line)
{
    QString v = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

bool readValue(const QString& path, const QString& section, const QString& key, QString& value)
{
    QStringList lines;
    if (!readLines(path, lines)) return false;
    bool inSection = false;
    for (const QString& line : lines) {
        QString name;
        if (isSection(line, name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k;
        if (inSection && keyOf(line, k) && k.compare(key, Qt::CaseInsensitive) == 0) {
            value = valueOf(line);
            return true;
        }
    }
    return false;
}

bool writeValue(const QString& path, const QString& section, const QString& key, const QString& value)
{
    const QString target = paths::resolve(path);
    QStringList lines;
    readLines(target, lines); // a missing file starts empty
    const QString newLine = key + QLatin1Char('=') + value;

    int sectionStart = -1;
    int lastInSection = -1;
    bool done = false;
    for (int i = 0; i < lines.size() && !done; ++i) {
        QString name;
        if (isSection(lines[i], name)) {
            if (sectionStart >= 0) break; // the next section begins
            if (name.compare(section, Qt::CaseInsensitive) == 0) {
                sectionStart = i;
                lastInSection = i;
            }
            continue;
        }
        if (sectionStart < 0) continue;
        QString k;
        if (keyOf(lines[i], k) && k.compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = newLine;
            done = true;
        } else if (!lines[i].trimmed().isEmpty()) {
            lastInSection = i;
        }
    }
    if (!done) {
        if (sectionStart >= 0) {
            lines.insert(lastInSection + 1, newLine);
        } else {
            lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
            lines.append(newLine);
        }
    }

    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(cp1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return f.commit();
}

} // namespace tbn::ini
